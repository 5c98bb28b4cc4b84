// The month calendar's figures: the grid of days from Monday to Sunday, the task badges of each
// day, the worked-hours text and the month navigation. Days are local calendar days written
// "YYYY-MM-DD"; a cell is built from the local year, month and day, never through a time zone.
import { localDay } from '@core/lib/dates'
import type { Task } from '@core/api'

export interface DayCell {
  date: Date
  day: number
  inMonth: boolean
  /** "YYYY-MM-DD" of the local day. */
  key: string
}

export type BadgeKind = 'planned' | 'due' | 'completed'

export type CalendarTask = Pick<Task, 'id' | 'title' | 'completed' | 'completed_at' | 'planned_date' | 'due_date'> & {
  folder?: { id: number } | null
}

export interface Badge<T extends CalendarTask = CalendarTask> {
  task: T
  kind: BadgeKind
  /** The task id, a hyphen and the kind. */
  id: string
}

export type StatusFilter = 'all' | 'active' | 'completed'

export interface CalendarFilters {
  folderId: number | null
  planned: boolean
  due: boolean
  completed: boolean
  status: StatusFilter
}

export const BADGE_ICONS: Record<BadgeKind, string> = {
  planned: 'ph-calendar-blank',
  due: 'ph-calendar-check',
  completed: 'ph-check-square',
}

const MONTHS = {
  it: ['Gennaio', 'Febbraio', 'Marzo', 'Aprile', 'Maggio', 'Giugno', 'Luglio', 'Agosto', 'Settembre', 'Ottobre', 'Novembre', 'Dicembre'],
  en: ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'],
}

/** The month's name in Italian for `it`, in English for any other language. */
export const monthName = (month: number, locale: string): string => (locale === 'it' ? MONTHS.it : MONTHS.en)[month] ?? ''

function cell(year: number, month: number, day: number, inMonth: boolean): DayCell {
  // Built at local noon: a daylight-saving change at midnight cannot move it to another day.
  const date = new Date(year, month, day, 12)
  return { date, day: date.getDate(), inMonth, key: localDay(date) }
}

/**
 * The cells of month `month` (0 = January) of `year`: the days before the 1st back to a Monday,
 * every day of the month, then days of the next month up to 35 cells, or 42 when 35 are not enough.
 */
export function monthGrid(year: number, month: number): DayCell[] {
  const lead = (new Date(year, month, 1, 12).getDay() + 6) % 7
  const length = new Date(year, month + 1, 0, 12).getDate()
  const cells: DayCell[] = []
  for (let i = lead; i > 0; i--) cells.push(cell(year, month, 1 - i, false))
  for (let day = 1; day <= length; day++) cells.push(cell(year, month, day, true))
  const size = cells.length > 35 ? 42 : 35
  for (let day = 1; cells.length < size; day++) cells.push(cell(year, month + 1, day, false))
  return cells
}

/** The tasks that pass the folder and status filters, in list order. */
export function filteredTasks<T extends CalendarTask>(tasks: readonly T[], filters: CalendarFilters): T[] {
  return tasks.filter((task) => {
    if (filters.folderId !== null && task.folder?.id !== filters.folderId) return false
    if (filters.status === 'active' && task.completed) return false
    if (filters.status === 'completed' && !task.completed) return false
    return true
  })
}

/**
 * The badges of every day that has some, by "YYYY-MM-DD": for each task in list order its planned,
 * then due, then completion badge, each when its kind is shown. One pass over the tasks, so a month
 * redraws by looking its days up instead of scanning the list once per day.
 */
export function badgesByDay<T extends CalendarTask>(tasks: readonly T[], filters: CalendarFilters): Map<string, Badge<T>[]> {
  const days = new Map<string, Badge<T>[]>()
  const add = (day: string | null | undefined, task: T, kind: BadgeKind) => {
    if (!day) return
    const list = days.get(day)
    const badge = { task, kind, id: `${task.id}-${kind}` }
    if (list) list.push(badge)
    else days.set(day, [badge])
  }
  for (const task of filteredTasks(tasks, filters)) {
    if (filters.planned) add(task.planned_date, task, 'planned')
    if (filters.due) add(task.due_date, task, 'due')
    if (filters.completed && task.completed_at) add(task.completed_at.slice(0, 10), task, 'completed')
  }
  return days
}

/** Worked time of a day: rounded to the minute, "1h 31m", "1h" or "2m"; empty for nothing. */
export function formatWorkedHours(seconds: number | null | undefined): string {
  if (!seconds || seconds <= 0) return ''
  const minutes = Math.round(seconds / 60)
  const h = Math.floor(minutes / 60)
  const m = minutes % 60
  if (h > 0) return m > 0 ? `${h}h ${m}m` : `${h}h`
  return `${m}m`
}

/** The month `step` months away from (year, month), across year ends. */
export function shiftMonth(year: number, month: number, step: number): { year: number; month: number } {
  const index = year * 12 + month + step
  return { year: Math.floor(index / 12), month: ((index % 12) + 12) % 12 }
}
