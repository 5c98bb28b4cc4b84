// The calendar's data and view settings. The settings are read from local storage when the store
// is created and written back on every change; the tasks and the daily summary are loaded together,
// and a failed load keeps both as they were.
import { defineStore } from 'pinia'
import { computed, ref, watch } from 'vue'
import { request } from '@core/api'
import { useTimeEntriesStore } from '@time/stores/timeEntries'
import { useTimersStore } from '@time/stores/timers'
import { localDay } from '@core/lib/dates'
import * as endpoints from '../api/overview'
import { badgesByDay, shiftMonth, type CalendarFilters, type StatusFilter } from '../lib/calendarGrid'
import type { WorkspaceTask } from '../api/overview'

const KEYS = {
  year: 'cal-nav-year',
  month: 'cal-nav-month',
  folder: 'cal-filter-folder',
  planned: 'cal-filter-planned',
  due: 'cal-filter-due',
  completed: 'cal-filter-completed',
  hours: 'cal-filter-hours',
  status: 'cal-filter-status',
} as const

function readInteger(key: string, fallback: number, valid: (n: number) => boolean): number {
  const text = localStorage.getItem(key)
  const value = text === null ? NaN : Number(text)
  return Number.isInteger(value) && valid(value) ? value : fallback
}

function readFolder(): number | null {
  const text = localStorage.getItem(KEYS.folder)
  const value = text === null || text === 'null' ? NaN : Number(text)
  return Number.isInteger(value) ? value : null
}

function readStatus(): StatusFilter {
  const text = localStorage.getItem(KEYS.status)
  return text === 'active' || text === 'completed' ? text : 'all'
}

export const useCalendarStore = defineStore('calendar', () => {
  const timeEntries = useTimeEntriesStore()
  const timers = useTimersStore()
  const now = new Date()

  const year = ref(readInteger(KEYS.year, now.getFullYear(), (y) => y >= 1000 && y <= 9999))
  const month = ref(readInteger(KEYS.month, now.getMonth(), (m) => m >= 0 && m <= 11))
  const folderId = ref<number | null>(readFolder())
  const showPlanned = ref(localStorage.getItem(KEYS.planned) !== 'false')
  const showDue = ref(localStorage.getItem(KEYS.due) !== 'false')
  const showCompleted = ref(localStorage.getItem(KEYS.completed) !== 'false')
  const showHours = ref(localStorage.getItem(KEYS.hours) === 'true')
  const status = ref<StatusFilter>(readStatus())

  watch(year, (value) => localStorage.setItem(KEYS.year, String(value)))
  watch(month, (value) => localStorage.setItem(KEYS.month, String(value)))
  watch(folderId, (value) => localStorage.setItem(KEYS.folder, value === null ? 'null' : String(value)))
  watch(showPlanned, (value) => localStorage.setItem(KEYS.planned, String(value)))
  watch(showDue, (value) => localStorage.setItem(KEYS.due, String(value)))
  watch(showCompleted, (value) => localStorage.setItem(KEYS.completed, String(value)))
  watch(showHours, (value) => localStorage.setItem(KEYS.hours, String(value)))
  watch(status, (value) => localStorage.setItem(KEYS.status, value))

  const tasks = ref<WorkspaceTask[]>([])
  const summary = ref<Record<string, number>>({})
  const loading = ref(false)
  let loadNumber = 0

  /** Loads the tasks and the daily summary together; on a failure of either both stay. */
  async function load(): Promise<void> {
    const mine = ++loadNumber
    loading.value = true
    try {
      const [taskList, daySeconds] = await Promise.all([
        request(endpoints.workspaceTasks()).catch((error: unknown) => {
          console.error('Failed to load calendar tasks:', error)
          return null
        }),
        timeEntries.fetchDailySummary(),
      ])
      // A newer load has started meanwhile: its answer is the one to show.
      if (mine !== loadNumber || !Array.isArray(taskList) || !daySeconds) return
      tasks.value = taskList
      summary.value = daySeconds
    } finally {
      if (mine === loadNumber) loading.value = false
    }
  }

  const filters = computed<CalendarFilters>(() => ({
    folderId: folderId.value,
    planned: showPlanned.value,
    due: showDue.value,
    completed: showCompleted.value,
    status: status.value,
  }))
  const badges = computed(() => badgesByDay(tasks.value, filters.value))

  /**
   * Seconds the running timers have added today so far: each run counted from its start, or from
   * local midnight for a run that began the day before. Follows the timers' tick.
   */
  const liveTodaySeconds = computed(() => {
    const midnight = new Date()
    midnight.setHours(0, 0, 0, 0)
    const sinceMidnight = Math.floor((Date.now() - midnight.getTime()) / 1000)
    return timers.activeTimers.reduce(
      (sum, timer) => sum + Math.min(timer.sessionElapsed ?? 0, Math.max(0, sinceMidnight)),
      0,
    )
  })

  /** Worked seconds of a day, today's with the running timers' time so far. */
  const workedSeconds = (day: string): number =>
    (summary.value[day] ?? 0) + (day === localDay() ? liveTodaySeconds.value : 0)

  function goMonth(step: number) {
    const next = shiftMonth(year.value, month.value, step)
    year.value = next.year
    month.value = next.month
  }
  function goToday() {
    const today = new Date()
    year.value = today.getFullYear()
    month.value = today.getMonth()
  }

  return {
    year,
    month,
    folderId,
    showPlanned,
    showDue,
    showCompleted,
    showHours,
    status,
    tasks,
    summary,
    loading,
    badges,
    liveTodaySeconds,
    load,
    workedSeconds,
    goMonth,
    goToday,
  }
})
