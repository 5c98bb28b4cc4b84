import { afterEach, describe, expect, it, vi } from 'vitest'
import {
  badgesByDay,
  filteredTasks,
  formatWorkedHours,
  monthGrid,
  monthName,
  shiftMonth,
  type CalendarFilters,
  type CalendarTask,
} from './calendarGrid'

describe('monthGrid', () => {
  // One month for each weekday its 1st falls on, with the first and last cells and the size.
  it.each([
    // year, month, weekday of the 1st, first cell, last cell, cells
    [2021, 1, 'Monday', '2021-02-01', '2021-03-07', 35], // 28 days from a Monday, padded with March
    [2026, 8, 'Tuesday', '2026-08-31', '2026-10-04', 35],
    [2026, 3, 'Wednesday', '2026-03-30', '2026-05-03', 35],
    [2026, 0, 'Thursday', '2025-12-29', '2026-02-01', 35],
    [2026, 4, 'Friday', '2026-04-27', '2026-05-31', 35],
    [2026, 7, 'Saturday', '2026-07-27', '2026-09-06', 42], // 31 days from a Saturday need 36 cells
    [2026, 10, 'Sunday', '2026-10-26', '2026-12-06', 42],
    [2026, 1, 'Sunday', '2026-01-26', '2026-03-01', 35], // February from a Sunday fits in five weeks
  ])('%i-%i (1st on a %s) runs from %s to %s in %i cells', (year, month, _weekday, first, last, size) => {
    const cells = monthGrid(year, month)
    expect(cells).toHaveLength(size)
    expect(cells[0].key).toBe(first)
    expect(cells.at(-1)!.key).toBe(last)
    expect(cells[0].date.getDay()).toBe(1)
    // Consecutive days, none repeated or skipped, and the month's own days marked.
    const inMonth = cells.filter((cell) => cell.inMonth)
    expect(inMonth[0].key.slice(8)).toBe('01')
    expect(inMonth.every((cell) => cell.key.startsWith(`${year}-${String(month + 1).padStart(2, '0')}`))).toBe(true)
    for (let i = 1; i < cells.length; i++) {
      const gap = Math.round((cells[i].date.getTime() - cells[i - 1].date.getTime()) / 86_400_000)
      expect(gap, cells[i].key).toBe(1)
    }
  })

  afterEach(() => vi.unstubAllEnvs())

  // Months whose clocks change (Europe in March and October, the US in March and November, and
  // a zone that changed at midnight) still list each day once, with the right day numbers.
  it.each([
    ['Europe/Rome', 2026, 2],
    ['Europe/Rome', 2026, 9],
    ['America/New_York', 2026, 10],
    ['America/Santiago', 2026, 8],
    ['America/Sao_Paulo', 2018, 10],
  ])('in %s, %i-%i has every day once across the clock change', (zone, year, month) => {
    vi.stubEnv('TZ', zone)
    const cells = monthGrid(year, month)
    const days = cells.filter((cell) => cell.inMonth).map((cell) => cell.day)
    const length = new Date(Date.UTC(year, month + 1, 0)).getUTCDate()
    expect(days).toEqual(Array.from({ length }, (_, i) => i + 1))
    expect(new Set(cells.map((cell) => cell.key)).size).toBe(cells.length)
    expect(cells.every((cell) => cell.key.endsWith(String(cell.day).padStart(2, '0')))).toBe(true)
  })
})

describe('badges', () => {
  const tasks: CalendarTask[] = [
    { id: 1, title: 'Same day', completed: true, completed_at: '2026-03-10T17:05:00Z', planned_date: '2026-03-10', due_date: '2026-03-10', folder: { id: 7 } },
    { id: 2, title: 'Spread', completed: false, completed_at: null, planned_date: '2026-03-02', due_date: '2026-03-10', folder: { id: 8 } },
    { id: 3, title: 'No folder', completed: false, completed_at: null, planned_date: '2026-03-10', due_date: null, folder: null },
  ]
  const all: CalendarFilters = { folderId: null, planned: true, due: true, completed: true, status: 'all' }
  const ids = (filters: Partial<CalendarFilters>, day: string) =>
    (badgesByDay(tasks, { ...all, ...filters }).get(day) ?? []).map((badge) => badge.id)

  it.each<[string, Partial<CalendarFilters>, string, string[]]>([
    ['every kind, in list order, planned before due before completed', {}, '2026-03-10', ['1-planned', '1-due', '1-completed', '2-due', '3-planned']],
    ['a task planned elsewhere', {}, '2026-03-02', ['2-planned']],
    ['a folder filter leaves out other folders and tasks without one', { folderId: 8 }, '2026-03-10', ['2-due']],
    ['a folder that no longer exists leaves nothing', { folderId: 99 }, '2026-03-10', []],
    ['active only', { status: 'active' }, '2026-03-10', ['2-due', '3-planned']],
    ['completed only', { status: 'completed' }, '2026-03-10', ['1-planned', '1-due', '1-completed']],
    ['without due badges', { due: false }, '2026-03-10', ['1-planned', '1-completed', '3-planned']],
    ['with no kind shown', { planned: false, due: false, completed: false }, '2026-03-10', []],
  ])('%s', (_case, filters, day, expected) => {
    expect(ids(filters, day)).toEqual(expected)
  })

  it('filters by folder and status without touching the list order', () => {
    expect(filteredTasks(tasks, { ...all, status: 'active' }).map((task) => task.id)).toEqual([2, 3])
  })
})

describe('texts and navigation', () => {
  it.each([
    [undefined, ''],
    [0, ''],
    [-5, ''],
    [90, '2m'],
    [89, '1m'],
    [3600, '1h'],
    [5430, '1h 31m'],
    [3570, '1h'],
  ])('formatWorkedHours(%s) is "%s"', (seconds, text) => {
    expect(formatWorkedHours(seconds)).toBe(text)
  })

  it('steps across year ends and names months in the interface language', () => {
    expect(shiftMonth(2026, 0, -1)).toEqual({ year: 2025, month: 11 })
    expect(shiftMonth(2025, 11, 1)).toEqual({ year: 2026, month: 0 })
    expect(shiftMonth(2026, 5, 1)).toEqual({ year: 2026, month: 6 })
    expect(monthName(0, 'it')).toBe('Gennaio')
    expect(monthName(11, 'en')).toBe('December')
    expect(monthName(2, 'fr')).toBe('March')
  })
})
