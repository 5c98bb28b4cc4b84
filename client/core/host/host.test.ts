import { afterEach, describe, expect, it, vi } from 'vitest'
import { isDesktopHost, listenForDeepLinks, updateTrayTimer } from './index'

type Callback = (event: unknown) => void

/** A stand-in for the object the desktop host injects, recording every call. */
function installFakeBridge(current: string[] | null) {
  const calls: { cmd: string; args: Record<string, unknown> }[] = []
  const callbacks = new Map<number, Callback>()
  let nextId = 1
  const bridge = {
    invoke: vi.fn(async (cmd: string, args: Record<string, unknown> = {}) => {
      calls.push({ cmd, args })
      if (cmd === 'deep_link_get_current') return current
      if (cmd === 'event_listen') return 77
      return null
    }),
    registerCallback: (fn: Callback) => {
      callbacks.set(nextId, fn)
      return nextId++
    },
    unregisterCallback: (id: number) => callbacks.delete(id),
  }
  ;(window as { __TARNEL__?: unknown }).__TARNEL__ = bridge
  const emit = (payload: unknown) => {
    for (const [id, fn] of callbacks) fn({ event: 'deep-link-new-url', id, payload })
  }
  return { bridge, calls, callbacks, emit }
}

afterEach(() => {
  delete (window as { __TARNEL__?: unknown }).__TARNEL__
})

describe('in a plain browser', () => {
  it('knows it is not hosted and sends nothing', async () => {
    const fetchSpy = vi.spyOn(globalThis, 'fetch')
    expect(isDesktopHost()).toBe(false)
    await expect(updateTrayTimer('Task', '00:01:00', 1)).resolves.toBeUndefined()
    await expect(listenForDeepLinks(() => {})).resolves.toBeUndefined()
    expect(fetchSpy).not.toHaveBeenCalled()
  })
})

describe('inside the desktop host', () => {
  it('sends update_tray_timer with its three arguments and swallows a refusal', async () => {
    const { bridge, calls } = installFakeBridge(null)
    expect(isDesktopHost()).toBe(true)
    await updateTrayTimer('Write report', '01:02:03', 2)
    expect(calls).toEqual([
      { cmd: 'update_tray_timer', args: { label: 'Write report', timeString: '01:02:03', activeCount: 2 } },
    ])

    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    bridge.invoke.mockRejectedValueOnce(new Error('refused'))
    await expect(updateTrayTimer('x', '00:00:01', 1)).resolves.toBeUndefined()
    expect(error).toHaveBeenCalledWith('Failed to update tray timer:', expect.any(Error))
  })

  it('handles the first URL of each event, replays the current link, and stops cleanly', async () => {
    const { calls, callbacks, emit } = installFakeBridge(['tarnel://note/5', 'tarnel://note/6'])
    const seen: string[] = []
    const stop = await listenForDeepLinks((url) => seen.push(url))
    expect(seen).toEqual(['tarnel://note/5'])
    expect(calls[0]).toEqual({
      cmd: 'event_listen',
      args: { event: 'deep-link-new-url', target: { kind: 'Any' }, handler: 1 },
    })

    emit(['tarnel://folder/1', 'tarnel://folder/2'])
    emit([])
    expect(seen).toEqual(['tarnel://note/5', 'tarnel://folder/1'])

    stop!()
    expect(callbacks.size).toBe(0)
    expect(calls.at(-1)).toEqual({ cmd: 'event_unlisten', args: { event: 'deep-link-new-url', eventId: 77 } })
  })

  it('returns nothing and logs when the host refuses the subscription', async () => {
    const { bridge } = installFakeBridge(null)
    bridge.invoke.mockRejectedValueOnce(new Error('not allowed'))
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    await expect(listenForDeepLinks(() => {})).resolves.toBeUndefined()
    expect(error).toHaveBeenCalledWith('Failed to setup deep link listener:', expect.any(Error))
  })
})
