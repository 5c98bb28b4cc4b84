import { describe, expect, it } from 'vitest'
import { autoSchedule, capacityMinutes } from './scheduling'
import type { ScheduleSettings, WizardRow } from '../types'

const ME = 7
const row = (estimated_minutes: number | string, assigned_to: number | null = ME): WizardRow => ({
  title: 'x',
  assigned_to,
  estimated_minutes,
  planned_date: '',
  due_date: '',
})
const settings = (fields: Partial<ScheduleSettings> = {}): ScheduleSettings => ({
  startDate: '2026-12-18', // a Friday
  capacityHours: 8,
  skipWeekends: true,
  ...fields,
})

describe('autoSchedule', () => {
  const cases: [string, WizardRow[], Partial<ScheduleSettings>, string[]][] = [
    ['fills a day up to the capacity, then the next working day', [row(180), row(180), row(180), row(180)], {}, ['12-18', '12-18', '12-21', '12-21']],
    ['a row longer than a day takes its own day', [row(60), row(600), row(60)], {}, ['12-18', '12-21', '12-22']],
    ['a long first row', [row(600), row(60)], {}, ['12-18', '12-21']],
    ['a day filled exactly moves on', [row(240), row(240), row(30)], {}, ['12-18', '12-18', '12-21']],
    ['weekends kept when not skipped', [row(480), row(480), row(480)], { skipWeekends: false }, ['12-18', '12-19', '12-20']],
    ['a Saturday start moves to Monday', [row(60)], { startDate: '2026-12-19' }, ['12-21']],
    ['a Saturday start kept without skipping', [row(60)], { startDate: '2026-12-19', skipWeekends: false }, ['12-19']],
    ['a smaller capacity', [row(60), row(60), row(60)], { capacityHours: 2 }, ['12-18', '12-18', '12-21']],
    ['a cleared capacity counts as 8 hours', [row(240), row(240), row(10)], { capacityHours: '' }, ['12-18', '12-18', '12-21']],
    ['a zero capacity counts as 8 hours', [row(480), row(10)], { capacityHours: 0 }, ['12-18', '12-21']],
    ['unassigned rows share the day of the row before, using no time', [row(420), row(500, null), row(60), row(30)], {}, ['12-18', '12-18', '12-18', '12-21']],
    ['rows of someone else count as unassigned', [row(480), row(60, 99)], {}, ['12-18', '12-21']],
    ['an unreadable estimate counts as 0', [row('abc'), row('12.7'), row(470)], {}, ['12-18', '12-18', '12-21']],
    ['across the end of the year', [row(480), row(480)], { startDate: '2026-12-31' }, ['12-31', '01-01']],
  ]
  it.each(cases)('%s', (_name, rows, fields, days) => {
    const scheduled = autoSchedule(rows, settings(fields), ME)
    expect(scheduled.map((r) => r.planned_date.slice(5))).toEqual(days)
    expect(scheduled.map((r) => r.due_date)).toEqual(scheduled.map((r) => r.planned_date))
  })

  it('does nothing without a start date, and leaves the given rows alone', () => {
    const rows = [row(60)]
    expect(autoSchedule(rows, settings({ startDate: '' }), ME)).toEqual(rows)
    autoSchedule(rows, settings(), ME)
    expect(rows[0].planned_date).toBe('')
  })

  it.each(['Europe/Rome', 'America/New_York', 'Pacific/Auckland'])(
    'counts days on the calendar across daylight-saving changes (%s)',
    (zone) => {
      const saved = process.env.TZ
      process.env.TZ = zone
      try {
        // Clocks change on 29 March and 25 October 2026 in Rome, 5 April and 27 September in Auckland.
        for (const [start, expected] of [
          ['2026-03-27', ['2026-03-27', '2026-03-30', '2026-03-31']],
          ['2026-10-23', ['2026-10-23', '2026-10-26', '2026-10-27']],
          ['2026-04-03', ['2026-04-03', '2026-04-06', '2026-04-07']],
          ['2026-09-25', ['2026-09-25', '2026-09-28', '2026-09-29']],
        ] as const) {
          const rows = [row(480), row(480), row(480)]
          const days = autoSchedule(rows, settings({ startDate: start }), ME).map((r) => r.planned_date)
          expect(days, start).toEqual(expected)
          const daily = autoSchedule([...rows, row(480)], settings({ startDate: start, skipWeekends: false }), ME)
          expect(daily.map((r) => r.planned_date.slice(8)), start).toEqual(
            [0, 1, 2, 3].map((n) => String(Number(start.slice(8)) + n).padStart(2, '0')),
          )
        }
      } finally {
        process.env.TZ = saved
      }
    },
  )

  it.each([
    [8, 480],
    ['1.5', 90],
    [null, 480],
    ['x', 480],
    [0.001, 1],
  ])('capacity of %j hours is %i minutes', (hours, minutes) => {
    expect(capacityMinutes(hours)).toBe(minutes)
  })
})
