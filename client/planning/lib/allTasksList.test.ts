import { describe, expect, it } from 'vitest'
import { filterTasks, groupTasks, taskLocation } from './allTasksList'
import { defaultSettings } from './viewSettings'
import type { AllTask, AllTasksSettings } from '../types'

const ME = 7
let nextId = 1
function task(fields: Partial<AllTask> = {}): AllTask {
  const id = nextId++
  return {
    id,
    title: `Task ${id}`,
    description: null,
    completed: false,
    planned_date: null,
    due_date: null,
    estimated_minutes: 0,
    assigned_to: null,
    priority_id: null,
    tags: [],
    custom_fields: {},
    task_list_id: null,
    folder: { id: 1, title: 'Alpha' },
    task_list_title: null,
    ...fields,
  }
}

const ORDER = new Map([
  ['high', 1],
  ['low', 3],
])

describe('filterTasks', () => {
  const open = task({ title: 'Write report', description: 'Quarterly NUMBERS' })
  const done = task({ title: 'Done thing', completed: true, assigned_to: ME })
  const mine = task({ title: 'Mine', assigned_to: ME, priority_id: 'high', tags: ['Urgent'] })
  const theirs = task({ title: 'Theirs', assigned_to: 99, folder: { id: 2, title: 'Beta' }, tags: [{ name: 'home', color: '#000' }] })
  const loose = task({ title: 'Loose', folder: null, priority_id: 'low' })
  const all = [open, done, mine, theirs, loose]

  const cases: [string, Partial<AllTasksSettings>, string, AllTask[]][] = [
    ['active is the default', {}, '', [open, mine, theirs, loose]],
    ['completed only', { status: 'completed' }, '', [done]],
    ['every status', { status: 'all' }, '', all],
    ['assigned to me', { status: 'all', assignee: 'me' }, '', [done, mine]],
    ['unassigned', { assignee: 'unassigned' }, '', [open, loose]],
    ['one folder', { folderId: 2 }, '', [theirs]],
    ['a folder that no longer exists', { folderId: 404 }, '', []],
    ['one priority', { priority: 'high' }, '', [mine]],
    ['tag, any case, record or plain name', { tag: 'HOME' }, '', [theirs]],
    ['tag given as plain text', { tag: 'urgent' }, '', [mine]],
    ['search in the title', {}, '  REPORT ', [open]],
    ['search in the description', {}, 'numbers', [open]],
    ['search and a filter together', { assignee: 'me' }, 'report', []],
    ['blank search keeps all', {}, '   ', [open, mine, theirs, loose]],
  ]
  it.each(cases)('%s', (_name, filters, search, expected) => {
    const shown = filterTasks(all, { ...defaultSettings(), ...filters }, search, ME, ORDER)
    expect(shown.map((t) => t.title)).toEqual(expected.map((t) => t.title))
  })

  it('keeps nothing for "Assigned to Me" without a signed-in user, not the unassigned tasks', () => {
    expect(filterTasks(all, { ...defaultSettings(), assignee: 'me' }, '', null, ORDER)).toEqual([])
  })

  it('sorts by priority order both ways, unknown priorities ranking 9999, ties in list order', () => {
    const a = task({ title: 'a', priority_id: 'low' })
    const b = task({ title: 'b' })
    const c = task({ title: 'c', priority_id: 'high' })
    const d = task({ title: 'd', priority_id: 'gone' })
    const e = task({ title: 'e', priority_id: 'high' })
    const list = [a, b, c, d, e]
    const titles = (sort: AllTasksSettings['sort']) =>
      filterTasks(list, { ...defaultSettings(), sort }, '', ME, ORDER).map((t) => t.title).join('')
    expect(titles('default')).toBe('abcde')
    expect(titles('priority_asc')).toBe('ceabd')
    expect(titles('priority_desc')).toBe('bdace')
  })
})

describe('groupTasks', () => {
  it('by folder: groups sorted by title, "No Folder" last, tasks in filtered order', () => {
    const z1 = task({ folder: { id: 3, title: 'zeta' } })
    const none = task({ folder: null })
    const a1 = task({ folder: { id: 4, title: 'Émile' } })
    const z2 = task({ folder: { id: 3, title: 'zeta' } })
    const b1 = task({ folder: { id: 5, title: 'beta' } })
    const groups = groupTasks([z1, none, a1, z2, b1], 'folder')
    expect(groups.map((g) => [g.title, g.folderId, g.tasks.map((t) => t.id)])).toEqual([
      ['beta', 5, [b1.id]],
      ['Émile', 4, [a1.id]],
      ['zeta', 3, [z1.id, z2.id]],
      ['No Folder', null, [none.id]],
    ])
    expect(groupTasks([], 'folder')).toEqual([])
  })

  // Tuesday 15 December 2026, five minutes after local midnight.
  const now = new Date(2026, 11, 15, 0, 5)
  const dueCases: [string | null, string][] = [
    ['2026-12-14', 'Overdue'],
    ['2026-12-15', 'Today'],
    ['2026-12-15 18:30', 'Today'],
    ['2026-12-16', 'This Week'],
    ['2026-12-22', 'This Week'],
    ['2026-12-23', 'Upcoming'],
    ['2027-01-05', 'Upcoming'],
    [null, 'No Date'],
  ]
  it.each(dueCases)('by due date: %s falls under %s', (due, bucket) => {
    const groups = groupTasks([task({ due_date: due })], 'due_date', now)
    expect(groups.map((g) => g.title)).toEqual([bucket])
  })

  it('by due date: buckets in their fixed order, empty ones left out', () => {
    const later = task({ due_date: '2027-03-01' })
    const none = task()
    const past = task({ due_date: '2026-01-01' })
    const groups = groupTasks([later, none, past], 'due_date', now)
    expect(groups.map((g) => g.title)).toEqual(['Overdue', 'Upcoming', 'No Date'])
  })

  it('by estimation: one group, estimated tasks ascending, then the rest in their order', () => {
    const t30 = task({ estimated_minutes: 30 })
    const zeroA = task({ estimated_minutes: 0 })
    const t10 = task({ estimated_minutes: 10 })
    const zeroB = task({ estimated_minutes: undefined })
    const [group, ...more] = groupTasks([t30, zeroA, t10, zeroB], 'estimation')
    expect(more).toEqual([])
    expect(group.title).toBe('Sorted by Estimation')
    expect(group.tasks.map((t) => t.id)).toEqual([t10.id, t30.id, zeroA.id, zeroB.id])
  })
})

describe('taskLocation', () => {
  it.each([
    [{ id: 1, title: 'Home' }, 'Groceries', 'Home > Groceries'],
    [{ id: 1, title: 'Home' }, null, 'Home'],
    [null, 'Groceries', 'Groceries'],
    [null, null, 'Workspace'],
  ])('%j with list %s reads %s', (folder, list, label) => {
    expect(taskLocation({ folder, task_list_title: list })).toBe(label)
  })
})
