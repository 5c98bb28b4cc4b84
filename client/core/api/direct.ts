// Direct requests: the session's token is added here and the caller, not the API client, judges
// the answer; a 401 is an ordinary failure and leaves the session alone. A failed change is shown
// in an alert (the body's `error`, else the operation's fallback text), a failed load is logged.
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { getApiBaseUrl } from './baseUrl'
import type { Endpoint } from './endpoint'

export interface DirectCallOptions {
  /** The session's token when left out; null sends no Authorization header. */
  token?: string | null
  headers?: Record<string, string>
}

/** Sends the endpoint and resolves to the raw answer. A body goes as JSON. */
export function directCall(endpoint: Endpoint<unknown>, options: DirectCallOptions = {}): Promise<Response> {
  const headers: Record<string, string> = { ...options.headers }
  const token = options.token === undefined ? useAuthStore().token : options.token
  if (token !== null) headers.Authorization = `Bearer ${token}`
  const init: RequestInit = { method: endpoint.method, headers }
  if (endpoint.body !== undefined) {
    headers['Content-Type'] = 'application/json'
    init.body = JSON.stringify(endpoint.body)
  }
  return fetch(getApiBaseUrl() + endpoint.path, init)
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

function alertText(text: string) {
  void useDialogStore().alert(text)
}

/** Sends a change. Resolves to the answer's JSON (or {}) on success, null after showing the failure. */
export async function sendChange<Answer>(
  endpoint: Endpoint<Answer>,
  fallback: string,
): Promise<Answer | null> {
  let response: Response
  try {
    response = await directCall(endpoint)
  } catch (error) {
    alertText(error instanceof Error ? error.message : String(error))
    return null
  }
  if (!response.ok) {
    alertText(await failureMessage(response, fallback))
    return null
  }
  try {
    return (await response.json()) as Answer
  } catch {
    return {} as Answer
  }
}

/** Loads JSON. A failure is logged as "Failed to load {what}" and gives null. */
export async function loadJson<Answer>(endpoint: Endpoint<Answer>, what: string): Promise<Answer | null> {
  try {
    const response = await directCall(endpoint)
    if (!response.ok) {
      console.error(`Failed to load ${what}:`, response.status)
      return null
    }
    return (await response.json()) as Answer
  } catch (error) {
    console.error(`Failed to load ${what}:`, error)
    return null
  }
}

/** A title for a tab opened by its route: picked from the answer, else undefined (a failure is logged). */
export async function loadTitle<Answer>(
  endpoint: Endpoint<Answer>,
  pick: (answer: Answer) => string | undefined,
  what: string,
): Promise<string | undefined> {
  try {
    const response = await directCall(endpoint)
    if (!response.ok) return undefined
    return pick((await response.json()) as Answer)
  } catch (error) {
    console.error(`Failed to resolve ${what} title:`, error)
    return undefined
  }
}
