import { describe, expect, it } from 'vitest'
import { manualLogProblem, newestFirst, parseHours, totalDuration } from './entryForms'
import { formatDuration } from './formats'

describe('manual log check', () => {
  it.each([
    ['', '2026-03-01T10:00', 'Please select start and end times.'],
    ['2026-03-01T10:00', '', 'Please select start and end times.'],
    ['2026-03-01T10:00', '2026-03-01T09:00', 'The end time must be after the start time.'],
    ['2026-03-01T10:00', '2026-03-01T10:00', 'The end time must be after the start time.'],
    ['2026-03-01T23:30', '2026-03-02T00:15', null],
  ])('%s to %s', (start, end, problem) => expect(manualLogProblem(start, end)).toBe(problem))
})

describe('hour pack hours', () => {
  it.each([
    ['', null],
    ['0', null],
    ['-2', null],
    ['abc', null],
    ['2.5', 2.5],
    [10, 10],
  ])('%j gives %j', (text, hours) => expect(parseHours(text)).toBe(hours))
})

describe('session lists', () => {
  it('orders entries newest first and sums their durations, absent as 0', () => {
    const entries = [
      { id: 1, start_time: '2026-03-01T10:00:00Z', duration: 30 },
      { id: 2, start_time: '2026-03-03T10:00:00Z', duration: 40 },
      { id: 3, start_time: '2026-03-02T10:00:00Z', duration: undefined },
    ]
    expect(newestFirst(entries).map((entry) => entry.id)).toEqual([2, 3, 1])
    expect(formatDuration(totalDuration(entries))).toBe('1m')
  })
})
