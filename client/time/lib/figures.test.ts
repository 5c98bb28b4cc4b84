import { describe, expect, it } from 'vitest'
import {
  balanceState,
  estimateText,
  isOverrun,
  sessionElapsedAt,
  trackedSeconds,
  withElapsed,
} from './figures'
import { trayPayload } from './tray'

describe('elapsed time of a run', () => {
  const start = '2026-03-01T10:00:00Z'
  const at = (iso: string) => new Date(iso).getTime()

  it('counts whole seconds since the start and never goes below 0 for a start in the future', () => {
    expect(sessionElapsedAt(start, at('2026-03-01T10:00:59.900Z'))).toBe(59)
    expect(sessionElapsedAt(start, at('2026-03-01T09:59:00Z'))).toBe(0)
    expect(sessionElapsedAt('not a date', at(start))).toBe(0)
  })

  it('adds the time tracked before the run', () => {
    const timer = withElapsed(
      {
        id: 1,
        trackable_type: 'task' as const,
        trackable_id: 2,
        title: 'T',
        start_time: start,
        completed_duration: 600,
      },
      at('2026-03-01T10:01:00Z'),
    )
    expect([timer.sessionElapsed, timer.elapsedSeconds]).toEqual([60, 660])
  })
})

describe('task time figures', () => {
  // task, running elapsed (or none), estimate text, overrun
  const cases: [
    string,
    { estimated_minutes?: number; total_seconds_tracked?: number },
    number | undefined,
    string,
    boolean,
  ][] = [
    ['nothing at all', {}, undefined, '-', false],
    ['an estimate only', { estimated_minutes: 90 }, undefined, '0m / 1h 30m', false],
    ['seconds without an estimate', { total_seconds_tracked: 45 }, undefined, '< 1m', false],
    [
      'recorded time against an estimate',
      { estimated_minutes: 60, total_seconds_tracked: 1800 },
      undefined,
      '30m / 1h',
      false,
    ],
    [
      'a running timer wins over the record',
      { estimated_minutes: 30, total_seconds_tracked: 60 },
      1801,
      '30m / 30m',
      true,
    ],
    ['exactly at the estimate is not over', { estimated_minutes: 30 }, 1800, '30m / 30m', false],
    ['long runs without an estimate', { total_seconds_tracked: 7260 }, undefined, '2h 1m', false],
  ]
  it.each(cases)('%s', (_name, task, running, text, overrun) => {
    const tracked = trackedSeconds(task, running === undefined ? undefined : { elapsedSeconds: running })
    expect(estimateText(task, tracked)).toBe(text)
    expect(isOverrun(task, tracked)).toBe(overrun)
  })
})

describe('balance colour', () => {
  const cases: [number | undefined, number | undefined, string][] = [
    [-5400, 36000, 'red'],
    [1800, 36000, 'orange'],
    [3000, 36000, 'orange'],
    [7200, 36000, 'green'],
    [3600, 3600, 'green'],
    [0, 0, 'orange'],
    [undefined, undefined, 'orange'],
  ]
  it.each(cases)('balance %s of %s purchased is %s', (balance, purchased, state) => {
    expect(balanceState({ balance: balance as number, total_purchased: purchased as number })).toBe(state)
  })
  it('is green without a summary', () => expect(balanceState(null)).toBe('green'))
})

describe('tray payload', () => {
  it.each([
    [[], { label: '', timeString: '', activeCount: 0 }],
    [
      [{ title: 'Report', elapsedSeconds: 3723 }],
      { label: 'Report', timeString: '01:02:03', activeCount: 1 },
    ],
    [
      [
        { title: 'First', elapsedSeconds: 59 },
        { title: 'Second', elapsedSeconds: 7200 },
      ],
      { label: 'First', timeString: '00:00:59', activeCount: 2 },
    ],
  ])('for %j', (timers, payload) => expect(trayPayload(timers)).toEqual(payload))
})
