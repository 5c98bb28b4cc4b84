import { describe, expect, it } from 'vitest'
import { formatClock, formatDuration, formatMinutes, formatTrayTime } from './formats'

describe('time texts', () => {
  // input, formatTrayTime, formatClock, formatDuration, formatMinutes (of the same number as minutes)
  const cases: [number | undefined | null, string, string, string, string][] = [
    [0, '00:00:00', '00:00', '0m', '0m'],
    [59, '00:00:59', '00:59', '0m', '59m'],
    [60, '00:01:00', '01:00', '1m', '1h'],
    [90, '00:01:30', '01:30', '1m', '1h 30m'],
    [3599, '00:59:59', '59:59', '59m', '59h 59m'],
    [3600, '01:00:00', '01:00:00', '1h', '60h'],
    [3661, '01:01:01', '01:01:01', '1h 1m', '61h 1m'],
    [5400, '01:30:00', '01:30:00', '1h 30m', '90h'],
    [360000, '100:00:00', '100:00:00', '100h', '6000h'],
    [-5, '00:00:00', '00:00', '0m', '0m'],
    [undefined, '00:00:00', '00:00', '0m', '0m'],
    [null, '00:00:00', '00:00', '0m', '0m'],
  ]
  it.each(cases)('%s', (input, tray, clock, duration, minutes) => {
    expect(formatTrayTime(input)).toBe(tray)
    expect(formatClock(input)).toBe(clock)
    expect(formatDuration(input)).toBe(duration)
    expect(formatMinutes(input)).toBe(minutes)
  })
})
