import { describe, expect, it } from 'vitest'
import { capText, fieldValue, overrideFields, usageColour, usagePercent } from './limits'

describe('usage bars', () => {
  it.each([
    // used, cap, percent, colour
    [0, 10, 0, 'var(--accent-color)'],
    [6, 10, 60, 'var(--accent-color)'],
    [7, 10, 70, '#f59e0b'],
    [9, 10, 90, 'var(--error-color)'],
    [10, 10, 100, 'var(--error-color)'],
    [12, 10, 100, 'var(--error-color)'],
    [1, 8, 13, 'var(--accent-color)'],
    [1, 200, 1, 'var(--accent-color)'],
    [5, -1, 0, 'var(--accent-color)'],
    [5, null, 0, 'var(--accent-color)'],
    [0, 0, 0, 'var(--accent-color)'],
  ])('%i of %s', (used, cap, percent, colour) => {
    if (cap === 0) {
      // A cap of 0 with nothing used: full bar in the error colour (nothing may be created).
      expect(usagePercent(used, cap)).toBe(100)
      expect(usageColour(used, cap)).toBe('var(--error-color)')
      return
    }
    expect(usagePercent(used, cap)).toBe(percent)
    expect(usageColour(used, cap)).toBe(colour)
  })

  it('writes caps as numbers, ∞ or nothing', () => {
    expect([capText(10), capText(-1), capText(null), capText(0)]).toEqual(['10', '∞', '', '0'])
  })
})

describe('admin limit fields', () => {
  it('start empty except the overrides the user has', () => {
    const fields = overrideFields({
      limits: [
        { limit_key: 'max_folders', limit_value: 3 },
        { limit_key: 'max_notes', limit_value: -1 },
      ],
    })
    expect(fields).toEqual({ max_folders: 3, max_file_size_mb: '', max_tasks: '', max_notes: -1 })
  })

  it.each([
    ['', ''],
    [null, ''],
    [undefined, ''],
    ['0', 0],
    [0, 0],
    ['-1', -1],
    [25, 25],
    ['abc', ''],
  ])('field %j is sent as %j', (raw, sent) => {
    expect(fieldValue(raw as string | number | null | undefined)).toBe(sent)
  })
})
