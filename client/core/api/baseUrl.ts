// Where the backend lives. Read anew on every call, so a saved address serves from the next request.

const DESKTOP_API_URL_KEY = 'desktop_api_url'
const LOCAL_SERVER_URL = 'http://127.0.0.1:8080'

/** The address compiled in, else the page's own origin when it is http(s), else the local server. */
export function getDefaultApiUrl(): string {
  const compiled = typeof __TARNEL_DEFAULT_API_URL__ === 'string' ? __TARNEL_DEFAULT_API_URL__ : ''
  if (compiled) return compiled
  const origin = typeof window !== 'undefined' ? window.location.origin : ''
  if (/^https?:\/\//i.test(origin)) return origin
  return LOCAL_SERVER_URL
}

export function getDesktopApiUrl(): string {
  return localStorage.getItem(DESKTOP_API_URL_KEY) ?? ''
}

export function setDesktopApiUrl(address: string): void {
  const trimmed = (address ?? '').trim()
  if (trimmed) localStorage.setItem(DESKTOP_API_URL_KEY, trimmed)
  else localStorage.removeItem(DESKTOP_API_URL_KEY)
}

export function getApiBaseUrl(): string {
  return getDesktopApiUrl() || getDefaultApiUrl()
}
