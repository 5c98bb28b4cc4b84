// Direct requests of the workspace views: the session's token is added here, a failed change is
// shown in an alert (the body's `error`, else the operation's fallback text), a failed load is
// logged. A 401 here leaves the session alone.
import { directCall, failureMessage } from '@core/api'
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'

const token = () => useAuthStore().token

async function alertText(text: string) {
  await useDialogStore().alert(text)
}

/** Sends a change. Resolves to the answer's JSON (or {}) on success, null after showing the failure. */
export async function sendChange<T = Record<string, unknown>>(
  method: string,
  path: string,
  body: unknown,
  fallback: string,
): Promise<T | null> {
  let response: Response
  try {
    response = await directCall(path, { method, body, token: token() })
  } catch (error) {
    void alertText(error instanceof Error ? error.message : String(error))
    return null
  }
  if (!response.ok) {
    void alertText(await failureMessage(response, fallback))
    return null
  }
  try {
    return (await response.json()) as T
  } catch {
    return {} as T
  }
}

/** Loads JSON. A failure is logged as "Failed to load {what}" and gives null. */
export async function loadJson<T>(path: string, what: string): Promise<T | null> {
  try {
    const response = await directCall(path, { token: token() })
    if (!response.ok) {
      console.error(`Failed to load ${what}:`, response.status)
      return null
    }
    return (await response.json()) as T
  } catch (error) {
    console.error(`Failed to load ${what}:`, error)
    return null
  }
}
