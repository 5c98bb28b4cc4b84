// The `timers` store: the running timers, advanced once a second by the local clock, the overrun
// alerts, the recently paused timers, and the tray title of the desktop host.
import { defineStore } from 'pinia'
import { computed, ref, toRaw, watch } from 'vue'
import { request } from '@core/api'
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { updateTrayTimer } from '@core/host'
import * as endpoints from '../api/timers'
import { isTaskOverEstimate, overrunMessage, withElapsed } from '../lib/figures'
import { clearPaused, readPaused, withPaused, withoutPaused, writePaused } from '../lib/pausedList'
import { IDLE_TRAY, trayPayload, type TrayPayload } from '../lib/tray'
import type { ActiveTimer, OverrunAlert, PausedTimer, TrackableType } from '../types'

export const TICK_MS = 1000
export const ALERT_LIFE_MS = 8000
/** A tick this late means the machine slept: the timers are loaded again. */
const WAKE_GAP_MS = 5000

const keyOf = (type: string, id: number) => `${type}:${id}`

function sendTray(payload: TrayPayload) {
  void updateTrayTimer(payload.label, payload.timeString, payload.activeCount)
}

export const useTimersStore = defineStore('timers', () => {
  const auth = useAuthStore()
  const dialog = useDialogStore()

  const activeTimers = ref<ActiveTimer[]>([])
  const pausedTimers = ref<PausedTimer[]>(readPaused())
  const overrunAlerts = ref<OverrunAlert[]>([])
  let tick: ReturnType<typeof setInterval> | null = null
  let lastTick = 0

  /** Running timers by trackable. Built per load, not per tick, so a tick wakes only the rows it changes. */
  const byTrackable = computed(() => {
    const map = new Map<string, ActiveTimer>()
    for (const timer of activeTimers.value) map.set(keyOf(timer.trackable_type, timer.trackable_id), timer)
    return map
  })
  const timerFor = (type: TrackableType, id: number): ActiveTimer | undefined =>
    byTrackable.value.get(keyOf(type, id))

  function raiseOverrun(timer: ActiveTimer) {
    if (overrunAlerts.value.some((alert) => alert.trackable_id === timer.trackable_id)) return
    const alert: OverrunAlert = {
      id: Date.now() + Math.random(),
      trackable_id: timer.trackable_id,
      title: timer.title,
      message: overrunMessage(timer.title, timer.estimated_minutes ?? 0),
      type: 'warning',
    }
    overrunAlerts.value.push(alert)
    setTimeout(() => removeOverrunAlert(alert.id), ALERT_LIFE_MS)
  }

  function advance() {
    const now = Date.now()
    const slept = lastTick > 0 && now - lastTick > WAKE_GAP_MS
    lastTick = now
    // The records are updated in place: only what reads a changed figure redraws. While the page is
    // hidden (the desktop window closed to the tray, a background tab) nothing of it is seen: the
    // tick then counts on copies, so the tray title goes on and the page's DOM, with its style and
    // layout, stays still until the page is shown again.
    const hidden = document.visibilityState === 'hidden'
    const records = hidden ? activeTimers.value.map((timer) => ({ ...toRaw(timer) })) : activeTimers.value
    records.forEach((timer, index) => {
      withElapsed(timer, now)
      if (!timer.overrunAlerted && isTaskOverEstimate(timer)) {
        activeTimers.value[index].overrunAlerted = true
        raiseOverrun(timer)
      }
    })
    sendTray(trayPayload(records))
    if (slept) void fetchActiveTimers()
  }

  /** Shown again: the clocks catch up at once, not at the next tick. */
  const catchUp = () => {
    if (document.visibilityState === 'visible') advance()
  }

  function startTick() {
    if (tick !== null) return
    lastTick = Date.now()
    tick = setInterval(advance, TICK_MS)
    document.addEventListener('visibilitychange', catchUp)
  }

  function stopTick() {
    if (tick !== null) clearInterval(tick)
    tick = null
    document.removeEventListener('visibilitychange', catchUp)
    sendTray(IDLE_TRAY)
  }

  async function fetchActiveTimers(): Promise<void> {
    if (!auth.token) return
    const token = auth.token
    let records
    try {
      records = await request(endpoints.activeTimers())
    } catch (error) {
      console.error('Failed to fetch active timers:', error)
      return
    }
    // An answer for a session that ended meanwhile must not bring its timers back.
    if (auth.token !== token) return
    const now = Date.now()
    activeTimers.value = (Array.isArray(records) ? records : []).map((record) => {
      const timer = withElapsed({ ...record }, now) as ActiveTimer
      timer.overrunAlerted = isTaskOverEstimate(timer)
      return timer
    })
    if (activeTimers.value.length > 0) startTick()
    else stopTick()
  }

  async function failure(error: unknown) {
    await dialog.alert(error instanceof Error ? error.message : String(error))
  }

  async function startTimer(type: TrackableType, id: number, description = ''): Promise<boolean> {
    try {
      await request(endpoints.startTimer(type, id, description || null))
    } catch (error) {
      void failure(error)
      return false
    }
    pausedTimers.value = withoutPaused(pausedTimers.value, type, id)
    writePaused(pausedTimers.value)
    await fetchActiveTimers()
    return true
  }

  async function stopTimer(timerId: number, description = ''): Promise<boolean> {
    const timer = activeTimers.value.find((record) => record.id === timerId)
    try {
      await request(endpoints.stopTimer(timerId, description))
    } catch (error) {
      void failure(error)
      return false
    }
    if (timer) {
      pausedTimers.value = withPaused(pausedTimers.value, {
        trackable_type: timer.trackable_type,
        trackable_id: timer.trackable_id,
        title: timer.title,
        container_path: timer.container_path ?? '',
      })
      writePaused(pausedTimers.value)
    }
    await fetchActiveTimers()
    return true
  }

  function removePausedTimer(type: TrackableType, id: number) {
    pausedTimers.value = withoutPaused(pausedTimers.value, type, id)
    writePaused(pausedTimers.value)
  }

  function removeOverrunAlert(id: number) {
    overrunAlerts.value = overrunAlerts.value.filter((alert) => alert.id !== id)
  }

  // Signing out stops the tick and clears the tray and the paused list at once: whoever uses the
  // machine next must not see the previous user's tasks in the menu bar or in local storage.
  watch(
    () => auth.token,
    (token) => {
      if (token) return
      activeTimers.value = []
      overrunAlerts.value = []
      pausedTimers.value = []
      clearPaused()
      stopTick()
    },
  )

  return {
    activeTimers,
    pausedTimers,
    overrunAlerts,
    timerFor,
    fetchActiveTimers,
    startTimer,
    stopTimer,
    removePausedTimer,
    removeOverrunAlert,
  }
})
