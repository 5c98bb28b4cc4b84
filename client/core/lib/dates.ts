// Date-only values are local calendar days written "YYYY-MM-DD"; they never pass through a time zone.
import type { Task } from '@core/api'

const pad = (n: number) => String(n).padStart(2, '0')

export function localDay(date: Date = new Date()): string {
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`
}

/** Due before today's local date, not completed. A task due today is not overdue. */
export function isOverdue(task: Pick<Task, 'due_date' | 'completed'>, today: Date = new Date()): boolean {
  if (!task.due_date || task.completed) return false
  return task.due_date.slice(0, 10) < localDay(today)
}

const shortDate = new Intl.DateTimeFormat(undefined, { year: 'numeric', month: 'short', day: 'numeric' })

/** A short local date; a "YYYY-MM-DD" value is shown as that calendar day. Empty for nothing. */
export function formatShortDate(value: string | null | undefined): string {
  if (!value) return ''
  const day = /^(\d{4})-(\d{2})-(\d{2})$/.exec(value)
  const date = day ? new Date(Number(day[1]), Number(day[2]) - 1, Number(day[3])) : new Date(value)
  return Number.isNaN(date.getTime()) ? '' : shortDate.format(date)
}
