// The object the desktop host injects into its web view (window.__TARNEL__).
export interface HostBridge {
  invoke(cmd: string, args?: Record<string, unknown>, options?: unknown): Promise<unknown>
  registerCallback(fn: (event: unknown) => void, once?: boolean): number
  unregisterCallback(id: number): void
}

export function hostBridge(): HostBridge | undefined {
  if (typeof window === 'undefined') return undefined
  return (window as { __TARNEL__?: HostBridge }).__TARNEL__
}

/** The event the host raises with the list of URLs each time the system opens tarnel:// links. */
export const NEW_URL_EVENT = 'deep-link-new-url'
