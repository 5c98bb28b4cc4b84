// Every request of the page passes through this wrapper of `fetch`: a refusal over a plan limit
// is announced to the whole page as the window event `limit-exceeded`.

export const LIMIT_EXCEEDED_EVENT = 'limit-exceeded'
const INSTALLED = Symbol.for('tarnel.limitHook')

type HookedWindow = Window & { [INSTALLED]?: boolean }

async function announceLimit(response: Response): Promise<void> {
  try {
    const body: unknown = await response.clone().json()
    if (body && typeof body === 'object' && (body as { error?: unknown }).error === 'limit_exceeded') {
      window.dispatchEvent(new CustomEvent(LIMIT_EXCEEDED_EVENT, { detail: body }))
    }
  } catch {
    // Not JSON: nothing to announce.
  }
}

/** Wraps `window.fetch` once; later calls do nothing. */
export function installLimitHook(target: Window = window): void {
  const hooked = target as HookedWindow
  if (hooked[INSTALLED]) return
  hooked[INSTALLED] = true
  const platformFetch = target.fetch.bind(target)
  target.fetch = async (...args: Parameters<typeof fetch>): Promise<Response> => {
    const response = await platformFetch(...args)
    if (response.status === 403) await announceLimit(response)
    return response
  }
}
