// The statistics' figures, computed on the client from the folders, the tasks, the daily summary
// and each folder's tracked seconds: the period, the completion share, the overdue count, the daily
// series, the folder rows, their texts and their CSV form.
import { localDay } from '@core/lib/dates'
import type { Task } from '@core/api'

export type StatsRange = '7days' | '30days' | 'all'
export const STATS_RANGES: readonly StatsRange[] = ['7days', '30days', 'all']

export type StatsTask = Pick<Task, 'completed' | 'completed_at' | 'due_date'> & { folder?: { id: number } | null }

export interface StatsFolder {
  id: number
  title: string
}

export interface DailyPoint {
  /** "YYYY-MM-DD" */
  day: string
  seconds: number
}

export interface FolderRow {
  folderId: number
  title: string
  seconds: number
  completedTasks: number
  totalTasks: number
  /** Share of the rows' tracked time, rounded. */
  percent: number
}

/** Rounds to the nearest whole number, halves upward. */
const round = (value: number) => Math.floor(value + 0.5)

/** The last 7 or 30 local calendar days ending `today`, oldest first; null for `all`. */
export function periodDays(range: StatsRange, today: Date = new Date()): string[] | null {
  if (range === 'all') return null
  const count = range === '7days' ? 7 : 30
  const days: string[] = []
  for (let back = count - 1; back >= 0; back--) {
    days.push(localDay(new Date(today.getFullYear(), today.getMonth(), today.getDate() - back, 12)))
  }
  return days
}

/** Open tasks always; completed ones when they were completed inside the period. */
export function tasksOfPeriod<T extends StatsTask>(tasks: readonly T[], days: readonly string[] | null): T[] {
  if (!days || days.length === 0) return [...tasks]
  const first = days[0]
  const last = days[days.length - 1]
  return tasks.filter((task) => {
    if (!task.completed) return true
    const day = task.completed_at?.slice(0, 10)
    return !!day && day >= first && day <= last
  })
}

export function completion(tasks: readonly StatsTask[]): { total: number; completed: number; rate: number } {
  const total = tasks.length
  const completed = tasks.filter((task) => task.completed).length
  return { total, completed, rate: total === 0 ? 0 : round((completed / total) * 100) }
}

/** Open tasks whose due date is before today's date in UTC, whatever the period. */
export function overdueCount(tasks: readonly StatsTask[], now: Date = new Date()): number {
  const today = now.toISOString().slice(0, 10)
  return tasks.filter((task) => !task.completed && !!task.due_date && task.due_date < today).length
}

/** One point per period day (0 for a day without time), or per summary day in order for `all`. */
export function dailySeries(summary: Readonly<Record<string, number>>, days: readonly string[] | null): DailyPoint[] {
  if (days) return days.map((day) => ({ day, seconds: summary[day] ?? 0 }))
  return Object.keys(summary)
    .sort()
    .map((day) => ({ day, seconds: summary[day] ?? 0 }))
}

export const totalSeconds = (series: readonly DailyPoint[]) => series.reduce((sum, point) => sum + point.seconds, 0)

/**
 * A row per folder with tracked time or tasks of the period, most time first (ties keep the folder
 * list's order). The seconds are the folder's whole tracked time; the period only picks the tasks.
 */
export function folderRows(
  folders: readonly StatsFolder[],
  folderSeconds: ReadonlyMap<number, number>,
  periodTasks: readonly StatsTask[],
): FolderRow[] {
  const counts = new Map<number, { total: number; completed: number }>()
  for (const task of periodTasks) {
    const id = task.folder?.id
    if (id === undefined) continue
    const count = counts.get(id) ?? { total: 0, completed: 0 }
    count.total++
    if (task.completed) count.completed++
    counts.set(id, count)
  }
  const rows = folders
    .map((folder) => {
      const count = counts.get(folder.id)
      return {
        folderId: folder.id,
        title: folder.title,
        seconds: folderSeconds.get(folder.id) ?? 0,
        completedTasks: count?.completed ?? 0,
        totalTasks: count?.total ?? 0,
        percent: 0,
      }
    })
    .filter((row) => row.seconds > 0 || row.totalTasks > 0)
    .sort((a, b) => b.seconds - a.seconds)
  const sum = rows.reduce((total, row) => total + row.seconds, 0) || 1
  for (const row of rows) row.percent = round((row.seconds / sum) * 100)
  return rows
}

/** A row's task progress in percent, 0 without tasks. */
export const taskProgress = (row: Pick<FolderRow, 'completedTasks' | 'totalTasks'>) =>
  row.totalTasks === 0 ? 0 : round((row.completedTasks / row.totalTasks) * 100)

/** "{h}h {m}m", both whole and not padded; "0h 0m" for nothing. */
export function formatHoursMinutes(seconds: number | null | undefined): string {
  if (!seconds || seconds <= 0) return '0h 0m'
  return `${Math.floor(seconds / 3600)}h ${Math.floor((seconds % 3600) / 60)}m`
}

/** A bar's category: "DD/MM" from "YYYY-MM-DD", a key of another shape unchanged. */
export function dayLabel(day: string): string {
  const parts = day.split('-')
  return parts.length === 3 ? `${parts[2]}/${parts[1]}` : day
}

/** A value-axis label for `hours`: "0h", "1h 30m", "2h" or "45m". */
export function hoursAxisLabel(hours: number): string {
  if (!hours) return '0h'
  let h = Math.floor(hours)
  let m = round((hours - h) * 60)
  if (m === 60) {
    h++
    m = 0
  }
  if (h > 0 && m > 0) return `${h}h ${m}m`
  return h > 0 ? `${h}h` : `${m}m`
}

/** The long date of a "YYYY-MM-DD" key with its weekday, in Italian for `it`, else American English. */
export function longDay(day: string, locale: string): string {
  const parts = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day)
  if (!parts) return day
  const date = new Date(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3]), 12)
  return date.toLocaleDateString(locale === 'it' ? 'it-IT' : 'en-US', {
    weekday: 'long',
    day: 'numeric',
    month: 'long',
    year: 'numeric',
  })
}

/** A CSV field: quoted when it holds a separator, a quote or a line break; a leading formula sign is defused. */
function csvField(value: string | number): string {
  let text = String(value)
  if (/^[=+\-@\t\r]/.test(text) && typeof value === 'string') text = `'${text}`
  return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text
}

const csv = (rows: (string | number)[][]) => rows.map((row) => row.map(csvField).join(',')).join('\r\n') + '\r\n'

/** The daily series as CSV: date, seconds, hours with two decimals. */
export function dailyCsv(series: readonly DailyPoint[]): string {
  return csv([['date', 'seconds', 'hours'], ...series.map((p) => [p.day, p.seconds, (p.seconds / 3600).toFixed(2)])])
}

/** The folder rows as CSV: folder, seconds, hours, share, tasks and completed tasks of the period. */
export function foldersCsv(rows: readonly FolderRow[]): string {
  return csv([
    ['folder', 'seconds', 'hours', 'percent', 'total_tasks', 'completed_tasks'],
    ...rows.map((r) => [r.title, r.seconds, (r.seconds / 3600).toFixed(2), r.percent, r.totalTasks, r.completedTasks]),
  ])
}
