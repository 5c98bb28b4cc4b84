// The add wizard's auto-scheduling: the user's own rows fill working days up to the daily
// capacity; unassigned rows take the day of the row before them.
import { localDay } from '@core/lib/dates'
import type { ScheduleSettings, WizardRow } from '../types'

const DEFAULT_HOURS = 8

/** A local calendar day at noon (so adding days never trips over a daylight-saving change). */
function parseDay(text: string): Date | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text)
  if (!match) return null
  const day = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]), 12)
  return Number.isNaN(day.getTime()) ? null : day
}

const isWeekend = (day: Date) => day.getDay() === 0 || day.getDay() === 6
const nextDay = (day: Date) => new Date(day.getFullYear(), day.getMonth(), day.getDate() + 1, 12)

/** Minutes as a whole number; anything that is not a number, or below zero, counts as 0. */
export function wholeMinutes(value: unknown): number {
  const minutes = Number.parseInt(String(value ?? ''), 10)
  return Number.isFinite(minutes) && minutes > 0 ? minutes : 0
}

/** The daily capacity in minutes; an empty, zero or unreadable hours value counts as 8 hours. */
export function capacityMinutes(hours: ScheduleSettings['capacityHours']): number {
  const value = Number(hours)
  const used = Number.isFinite(value) && value !== 0 && hours !== '' && hours != null ? value : DEFAULT_HOURS
  return Math.max(1, used * 60)
}

/** The rows with their planned and due dates set; without a start date, the rows unchanged. */
export function autoSchedule(rows: readonly WizardRow[], settings: ScheduleSettings, userId: number | null): WizardRow[] {
  let day = parseDay(settings.startDate)
  if (!day) return rows.map((row) => ({ ...row }))
  const capacity = capacityMinutes(settings.capacityHours)
  const skip = settings.skipWeekends
  const nextWorkingDay = (from: Date) => {
    let next = nextDay(from)
    while (skip && isWeekend(next)) next = nextDay(next)
    return next
  }
  while (skip && isWeekend(day)) day = nextDay(day)
  let used = 0
  return rows.map((row) => {
    if (userId == null || row.assigned_to !== userId) {
      const date = localDay(day!)
      return { ...row, planned_date: date, due_date: date }
    }
    const minutes = wholeMinutes(row.estimated_minutes)
    if (used > 0 && used + minutes > capacity) {
      day = nextWorkingDay(day!)
      used = 0
    }
    const date = localDay(day!)
    used += minutes
    if (used >= capacity) {
      day = nextWorkingDay(day!)
      used = 0
    }
    return { ...row, planned_date: date, due_date: date }
  })
}
