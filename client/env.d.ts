/// <reference types="vite/client" />

/** Backend address compiled in at build time (TARNEL_DEFAULT_API_URL); may be empty. */
declare const __TARNEL_DEFAULT_API_URL__: string

declare module '*.vue' {
  import type { DefineComponent } from 'vue'
  const component: DefineComponent<object, object, unknown>
  export default component
}

declare module '@phosphor-icons/web/regular'
declare module '@phosphor-icons/web/fill'
