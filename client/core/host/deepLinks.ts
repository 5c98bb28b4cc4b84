// Loaded on demand: the host's current deep links and its new-URL event.
import { invoke, registerCallback, unregisterCallback } from './bridge'
import { NEW_URL_EVENT } from './bridgeTypes'

interface HostEvent {
  event: string
  id: number
  payload: unknown
}

export async function getCurrent(): Promise<string[] | null> {
  const links = await invoke<unknown>('deep_link_get_current')
  return Array.isArray(links) ? links.map(String) : null
}

/** Calls `handler` with the URL list of every new-URL event; resolves to a stop function. */
export async function onOpenUrl(handler: (urls: string[]) => void): Promise<() => void> {
  const callbackId = registerCallback((event) => {
    const payload = (event as HostEvent).payload
    handler(Array.isArray(payload) ? payload.map(String) : [])
  })
  let listenerId: number
  try {
    listenerId = await invoke<number>('event_listen', {
      event: NEW_URL_EVENT,
      target: { kind: 'Any' },
      handler: callbackId,
    })
  } catch (error) {
    unregisterCallback(callbackId)
    throw error
  }
  return () => {
    unregisterCallback(callbackId)
    invoke('event_unlisten', { event: NEW_URL_EVENT, eventId: listenerId }).catch((error) =>
      console.error('Failed to stop listening for deep links:', error),
    )
  }
}
