// Direct calls: the caller passes the session's token and judges the answer itself; a 401 here
// is an ordinary failure and leaves the session alone.
import { getApiBaseUrl } from './baseUrl'

export interface DirectCallOptions {
  method?: string
  /** Serialised as JSON. */
  body?: unknown
  token?: string
  headers?: Record<string, string>
}

export function directCall(path: string, options: DirectCallOptions = {}): Promise<Response> {
  const headers: Record<string, string> = { ...options.headers }
  if (options.token !== undefined) headers.Authorization = `Bearer ${options.token}`
  const init: RequestInit = { method: options.method ?? 'GET', headers }
  if (options.body !== undefined) {
    headers['Content-Type'] = 'application/json'
    init.body = JSON.stringify(options.body)
  }
  return fetch(getApiBaseUrl() + path, init)
}

/** The `error` of a JSON error body, or the given fallback. */
export async function failureMessage(response: Response, fallback: string): Promise<string> {
  try {
    const data = (await response.json()) as { error?: unknown }
    return typeof data?.error === 'string' && data.error ? data.error : fallback
  } catch {
    return fallback
  }
}
