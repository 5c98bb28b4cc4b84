import { describe, expect, it } from 'vitest'
import { gatheringListTitle, wizardRows, wizardTasks } from './quickAdd'

describe('quick add', () => {
  it.each([
    [false, 'Sprint', null],
    [true, '  Sprint  ', 'Sprint'],
    [true, '   ', 'Bulk Tasks'],
  ])('aggregate %s with name %j gathers into %j', (aggregate, name, title) => {
    expect(gatheringListTitle(aggregate, name)).toBe(title)
  })

  it('makes one wizard row per non-empty line, the user\'s own, an hour each', () => {
    expect(wizardRows('  Plan \n\n\r\nShip\n  ', 7)).toEqual([
      { title: 'Plan', assigned_to: 7, estimated_minutes: 60, planned_date: '', due_date: '' },
      { title: 'Ship', assigned_to: 7, estimated_minutes: 60, planned_date: '', due_date: '' },
    ])
  })

  it('sends trimmed titles, whole minutes and null for empty dates, dropping untitled rows', () => {
    const tasks = wizardTasks([
      { title: ' Plan ', assigned_to: 7, estimated_minutes: '45', planned_date: '2026-12-18', due_date: '' },
      { title: '   ', assigned_to: 7, estimated_minutes: 60, planned_date: '', due_date: '' },
      { title: 'Ship', assigned_to: null, estimated_minutes: 'n/a', planned_date: '', due_date: '2026-12-21' },
    ])
    expect(tasks).toEqual([
      { title: 'Plan', estimated_minutes: 45, planned_date: '2026-12-18', due_date: null, assigned_to: 7 },
      { title: 'Ship', estimated_minutes: 0, planned_date: null, due_date: '2026-12-21', assigned_to: null },
    ])
  })
})
