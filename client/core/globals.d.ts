// Globals defined at the workspace's start-up (startWorkspace.ts).
export {}

declare global {
  interface Window {
    /** The backend base address in use; read anew on every access. */
    readonly API_BASE_URL: string
  }
}

declare module 'vue' {
  interface ComponentCustomProperties {
    readonly API_BASE_URL: string
    window: Window
  }
}
