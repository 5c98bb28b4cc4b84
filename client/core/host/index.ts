// Everything the client does with the desktop host. In a plain browser each function returns at
// once: no host module is loaded and nothing is sent.
import { saveBlob } from '@core/lib/saveFile'
import { hostBridge } from './bridgeTypes'

export function isDesktopHost(): boolean {
  return typeof globalThis !== 'undefined' && typeof window !== 'undefined' && hostBridge() !== undefined
}

export async function updateTrayTimer(label: string, timeString: string, activeCount: number): Promise<void> {
  if (!isDesktopHost()) return
  try {
    const { invoke } = await import('./bridge')
    await invoke('update_tray_timer', { label, timeString, activeCount })
  } catch (error) {
    console.error('Failed to update tray timer:', error)
  }
}

/**
 * Passes the first URL of every deep link the host receives to `handler`, then replays the host's
 * current link. Resolves to the stop function, or to nothing outside the host or on failure.
 */
export async function listenForDeepLinks(handler: (url: string) => void): Promise<(() => void) | undefined> {
  if (!isDesktopHost()) return undefined
  try {
    const { getCurrent, onOpenUrl } = await import('./deepLinks')
    const stop = await onOpenUrl((urls) => {
      if (urls.length > 0) handler(urls[0])
    })
    try {
      const current = await getCurrent()
      if (current && current.length > 0) handler(current[0])
    } catch (error) {
      stop()
      throw error
    }
    return stop
  } catch (error) {
    console.error('Failed to setup deep link listener:', error)
    return undefined
  }
}


/**
 * Saves the document at a download address. Inside the desktop host a link to the backend would
 * leave the window for the system browser (taking the session's token in its address along), so
 * the page fetches the document itself and hands it to the host's download folder. Resolves when
 * it is handed over, rejects when the backend refuses it; returns null in a browser, where the
 * link downloads by itself.
 */
export function saveThroughHost(url: string, fileName: string): Promise<void> | null {
  if (!isDesktopHost()) return null
  return (async () => {
    const response = await fetch(url)
    if (!response.ok) {
      const body = (await response.json().catch(() => null)) as { error?: string } | null
      throw new Error(body?.error || 'Failed to download the file')
    }
    saveBlob(await response.blob(), fileName || 'download')
  })()
}
