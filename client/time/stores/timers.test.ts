import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { nextTick, watch } from 'vue'
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { useTimersStore } from './timers'

const tray = vi.hoisted(() => [] as [string, string, number][])
vi.mock('@core/host', () => ({
  updateTrayTimer: async (label: string, time: string, count: number) => void tray.push([label, time, count]),
}))

const json = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } })

const NOW = new Date('2026-03-01T10:00:00Z').getTime()
const ago = (seconds: number) => new Date(NOW - seconds * 1000).toISOString()
const timer = (id: number, fields: Record<string, unknown> = {}) => ({
  id,
  trackable_type: 'task',
  trackable_id: 100 + id,
  title: `Task ${id}`,
  start_time: ago(0),
  completed_duration: 0,
  estimated_minutes: 0,
  ...fields,
})

/** A backend whose running timers the test sets; start and stop answer as `refuse` says. */
function backend() {
  const state = { running: [] as unknown[], refuse: false, sent: [] as { path: string; body: unknown }[] }
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = url.replace(/^.*\/api/, '/api')
      if (path === '/api/active-timers') return json(state.running)
      state.sent.push({ path, body: init.body ? JSON.parse(String(init.body)) : undefined })
      return state.refuse ? json({ error: 'Not allowed' }, 403) : json({ success: true })
    }),
  )
  return state
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'setTimeout', 'clearTimeout', 'Date'] })
  vi.setSystemTime(NOW)
  setActivePinia(createPinia())
  localStorage.clear()
  localStorage.setItem('token', 'secret')
  tray.length = 0
})
afterEach(() => {
  vi.useRealTimers()
  vi.unstubAllGlobals()
  delete (document as { visibilityState?: unknown }).visibilityState
})

/** The page hidden or shown, as the browser tells it. */
function setVisibility(state: DocumentVisibilityState) {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state })
  document.dispatchEvent(new Event('visibilitychange'))
}

describe('timers store', () => {
  it('ticks once a second from the start time, a future start counting as 0, and tells the tray', async () => {
    const api = backend()
    api.running = [
      timer(1, { start_time: new Date(NOW + 3000).toISOString(), completed_duration: 60 }),
      timer(2),
    ]
    const store = useTimersStore()
    await store.fetchActiveTimers()
    await store.fetchActiveTimers() // a second load must not start a second tick
    expect(store.activeTimers[0]).toMatchObject({ sessionElapsed: 0, elapsedSeconds: 60 })
    await vi.advanceTimersByTimeAsync(5000)
    expect(store.activeTimers[0]).toMatchObject({ sessionElapsed: 2, elapsedSeconds: 62 })
    expect(tray).toHaveLength(5)
    expect(tray.at(-1)).toEqual(['Task 1', '00:01:02', 2])

    api.running = []
    await store.fetchActiveTimers()
    expect(tray.at(-1)).toEqual(['', '', 0])
    await vi.advanceTimersByTimeAsync(3000)
    expect(tray).toHaveLength(6)
  })

  it('raises one overrun alert per run, none for a run loaded over its estimate or a folder, and drops it after 8 s', async () => {
    const api = backend()
    api.running = [
      timer(1, { estimated_minutes: 1, start_time: ago(58) }),
      timer(2, { estimated_minutes: 1, start_time: ago(600) }),
      timer(3, { trackable_type: 'folder', estimated_minutes: 1, start_time: ago(58) }),
    ]
    const store = useTimersStore()
    await store.fetchActiveTimers()
    await vi.advanceTimersByTimeAsync(2000)
    expect(store.overrunAlerts).toHaveLength(0) // 60 s of a 60 s estimate is not over yet
    await vi.advanceTimersByTimeAsync(1000)
    expect(store.overrunAlerts.map((alert) => alert.message)).toEqual([
      'Il timer per il task "Task 1" ha superato la stima di 1 minuti!',
    ])
    await store.fetchActiveTimers() // reloaded while over: no second alert
    await vi.advanceTimersByTimeAsync(7900)
    expect(store.overrunAlerts).toHaveLength(1)
    await vi.advanceTimersByTimeAsync(100)
    expect(store.overrunAlerts).toHaveLength(0)
  })

  it('keeps paused timers for resume, and leaves everything as it was when the backend refuses', async () => {
    const api = backend()
    api.running = [timer(1, { container_path: 'Clients > Acme' })]
    const store = useTimersStore()
    await store.fetchActiveTimers()
    api.running = []
    expect(await store.stopTimer(1, 'wrote the report')).toBe(true)
    expect(api.sent.at(-1)).toEqual({ path: '/api/timers/1/stop', body: { description: 'wrote the report' } })
    const paused = {
      trackable_type: 'task',
      trackable_id: 101,
      title: 'Task 1',
      container_path: 'Clients > Acme',
    }
    expect(store.pausedTimers).toEqual([paused])
    expect(JSON.parse(localStorage.getItem('paused-timers')!)).toEqual([paused])

    api.refuse = true
    expect(await store.startTimer('task', 101)).toBe(false)
    expect(useDialogStore().message).toBe('Not allowed')
    expect(store.pausedTimers).toHaveLength(1)

    api.refuse = false
    expect(await store.startTimer('task', 101)).toBe(true)
    expect(api.sent.at(-1)).toEqual({
      path: '/api/timers/start',
      body: { trackable_type: 'task', trackable_id: 101, description: null },
    })
    expect(store.pausedTimers).toEqual([])
  })

  it('stops the tick and clears the tray and the paused list at once when the user signs out', async () => {
    const api = backend()
    api.running = [timer(1), timer(2)]
    const store = useTimersStore()
    await store.fetchActiveTimers()
    api.running = [timer(1)]
    await store.stopTimer(2)
    expect(localStorage.getItem('paused-timers')).toContain('Task 2')
    await vi.advanceTimersByTimeAsync(1000)
    useAuthStore().logout()
    await nextTick()
    expect(tray.at(-1)).toEqual(['', '', 0])
    expect(store.activeTimers).toEqual([])
    expect(store.pausedTimers).toEqual([])
    expect(localStorage.getItem('paused-timers')).toBeNull()
    const sent = tray.length
    await vi.advanceTimersByTimeAsync(3000)
    expect(tray).toHaveLength(sent)
  })

  it('while the page is hidden, tells the tray and raises alerts but leaves the records still; shown, they catch up at once', async () => {
    const api = backend()
    api.running = [timer(1, { estimated_minutes: 1, start_time: ago(58) })]
    const store = useTimersStore()
    await store.fetchActiveTimers()
    const redraws = vi.fn()
    watch(() => store.activeTimers[0].elapsedSeconds, redraws)

    setVisibility('hidden')
    await vi.advanceTimersByTimeAsync(3000)
    expect(tray.slice(-3)).toEqual([
      ['Task 1', '00:00:59', 1],
      ['Task 1', '00:01:00', 1],
      ['Task 1', '00:01:01', 1],
    ])
    expect(store.activeTimers[0]).toMatchObject({ sessionElapsed: 58, elapsedSeconds: 58 })
    expect(redraws).not.toHaveBeenCalled()
    expect(store.overrunAlerts).toHaveLength(1)
    await vi.advanceTimersByTimeAsync(9000) // the alert's life ends; the run stays alerted
    expect(store.overrunAlerts).toHaveLength(0)

    setVisibility('visible')
    expect(store.activeTimers[0]).toMatchObject({ sessionElapsed: 70, elapsedSeconds: 70 })
    await nextTick()
    expect(redraws).toHaveBeenCalledTimes(1)
    expect(store.overrunAlerts).toHaveLength(0)
  })

  it('loads the timers again after the machine slept', async () => {
    const api = backend()
    api.running = [timer(1)]
    const store = useTimersStore()
    await store.fetchActiveTimers()
    api.running = [timer(1), timer(2)]
    vi.setSystemTime(NOW + 60_000) // the clock jumps while the tick was suspended
    await vi.advanceTimersByTimeAsync(1000)
    expect(store.activeTimers.map((record) => record.id)).toEqual([1, 2])
  })
})
