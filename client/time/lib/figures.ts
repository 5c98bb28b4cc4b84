// Figures derived from the timers: elapsed time of a run, a task's tracked time against its
// estimate, the overrun alert text and the colour of a folder's remaining budget.
import { formatMinutes } from './formats'
import type { ActiveTimer, ActiveTimerRecord, FolderTimeSummary } from '../types'

/** Whole seconds since `start` by the given clock; a start in the future counts as 0. */
export function sessionElapsedAt(start: string, now: number): number {
  const started = new Date(start).getTime()
  if (Number.isNaN(started)) return 0
  return Math.max(0, Math.floor((now - started) / 1000))
}

/** Fills `sessionElapsed` and `elapsedSeconds` of a timer for the instant `now`. */
export function withElapsed<T extends ActiveTimerRecord>(
  record: T,
  now: number,
): T & Omit<ActiveTimer, 'overrunAlerted'> {
  const sessionElapsed = sessionElapsedAt(record.start_time, now)
  return Object.assign(record, {
    sessionElapsed,
    elapsedSeconds: (record.completed_duration || 0) + sessionElapsed,
  })
}

/** A task timer past its estimate (folder timers never raise alerts). */
export function isTaskOverEstimate(
  timer: Pick<ActiveTimer, 'trackable_type' | 'estimated_minutes' | 'elapsedSeconds'>,
): boolean {
  const estimate = timer.estimated_minutes ?? 0
  return timer.trackable_type === 'task' && estimate > 0 && timer.elapsedSeconds > estimate * 60
}

/** The sidebar row's overrun styling, whatever the trackable. */
export function rowOverEstimate(timer: Pick<ActiveTimer, 'estimated_minutes' | 'elapsedSeconds'>): boolean {
  const estimate = timer.estimated_minutes ?? 0
  return estimate > 0 && timer.elapsedSeconds > estimate * 60
}

/** The alert text, Italian whatever the interface language. */
export const overrunMessage = (title: string, estimatedMinutes: number) =>
  `Il timer per il task "${title}" ha superato la stima di ${estimatedMinutes} minuti!`

export interface TaskTime {
  estimated_minutes?: number | null
  total_seconds_tracked?: number | null
}

/** The running timer's figure when one runs on the task, else what the backend recorded. */
export const trackedSeconds = (task: TaskTime, running: Pick<ActiveTimer, 'elapsedSeconds'> | undefined) =>
  running ? running.elapsedSeconds : task.total_seconds_tracked || 0

export function isOverrun(task: TaskTime, tracked: number): boolean {
  const estimate = task.estimated_minutes || 0
  return estimate > 0 && tracked / 60 > estimate
}

/** "12m / 1h 30m", "< 1m" for under a minute tracked, "-" with neither time nor estimate. */
export function estimateText(task: TaskTime, tracked: number): string {
  const estimate = task.estimated_minutes || 0
  const minutes = Math.floor(tracked / 60)
  if (tracked <= 0 && estimate <= 0) return '-'
  const done = tracked > 0 && minutes === 0 ? '< 1m' : formatMinutes(minutes)
  return estimate > 0 ? `${done} / ${formatMinutes(estimate)}` : done
}

export type BalanceState = 'red' | 'orange' | 'green'

export function balanceState(
  summary: Pick<FolderTimeSummary, 'balance' | 'total_purchased'> | null | undefined,
): BalanceState {
  if (!summary) return 'green'
  const balance = summary.balance || 0
  const purchased = summary.total_purchased || 0
  if (balance < 0) return 'red'
  if (balance < purchased * 0.1 || balance < 3600) return 'orange'
  return 'green'
}
