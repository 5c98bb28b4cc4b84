import { describe, expect, it } from 'vitest'
import { formatShortDate, isOverdue, localDay } from './dates'

// Just after local midnight, where a UTC reading of a date-only value would shift the day.
const today = new Date(2026, 2, 10, 0, 5)

describe('isOverdue', () => {
  it.each([
    ['due yesterday', '2026-03-09', false, true],
    ['due today', '2026-03-10', false, false],
    ['due tomorrow', '2026-03-11', false, false],
    ['due last year', '2025-12-31', false, true],
    ['completed and late', '2026-03-01', true, false],
    ['without a due date', null, false, false],
  ])('%s', (_name, due_date, completed, expected) => {
    expect(isOverdue({ due_date, completed }, today)).toBe(expected)
  })
})

describe('dates', () => {
  it('localDay is the local calendar day', () => {
    expect(localDay(today)).toBe('2026-03-10')
  })

  it('formatShortDate shows a date-only value as that calendar day', () => {
    expect(formatShortDate('2026-03-10')).toBe(
      new Intl.DateTimeFormat(undefined, { year: 'numeric', month: 'short', day: 'numeric' }).format(today),
    )
    expect(formatShortDate(null)).toBe('')
    expect(formatShortDate('nonsense')).toBe('')
  })
})
