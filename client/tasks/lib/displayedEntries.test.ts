import { describe, expect, it } from 'vitest'
import { displayedEntries, type TaskView } from './displayedEntries'
import { DEFAULT_PRIORITIES } from './priorities'
import type { FolderItem, Task } from '../types'

const task = (id: number, title: string, priority_id: string | null, tags: Task['tags'] = []): Task => ({
  id,
  title,
  description: null,
  completed: false,
  planned_date: null,
  due_date: null,
  assigned_to: null,
  priority_id,
  tags,
  custom_fields: null,
  task_list_id: null,
})

let nextId = 1
const taskEntry = (t: Task): FolderItem => ({ id: nextId++, item_type: 'task', item_id: t.id, details: t })
const listEntry = (id: number, title: string, tasks: Task[]): FolderItem => ({
  id: nextId++,
  item_type: 'task_list',
  item_id: id,
  details: { id, title, description: null, tasks },
})

const items: FolderItem[] = [
  taskEntry(task(1, 'low', 'low', ['Home'])),
  listEntry(10, 'ListA', [task(11, 'a-high', 'high', [{ name: 'work', color: '#111111' }]), task(12, 'a-none', null)]),
  { id: nextId++, item_type: 'note', item_id: 5, details: { id: 5, title: 'note', description: null, custom_fields: null } },
  taskEntry(task(2, 'none', null)),
  taskEntry(task(3, 'high', 'high', [{ name: 'Work' }])),
  taskEntry(task(4, 'gone-priority', 'deleted')),
  listEntry(20, 'ListB', []),
  taskEntry(task(6, 'medium', 'medium')),
]

const titles = (view: TaskView) =>
  displayedEntries(items, view, DEFAULT_PRIORITIES).map((row) =>
    row.kind === 'task' ? row.entry.details.title : `${(row.entry.details as { title: string }).title}[${row.tasks.map((t) => t.title).join(',')}]`,
  )

describe('displayed entries', () => {
  it.each<[string, TaskView, string[]]>([
    [
      'no filter, default order: tasks and lists in list order, documents left out',
      { priority: 'all', tag: 'all', sort: 'default' },
      ['low', 'ListA[a-high,a-none]', 'none', 'high', 'gone-priority', 'ListB[]', 'medium'],
    ],
    [
      'tag filter, any letter case: lists without a match are hidden, a list shows its matches only',
      { priority: 'all', tag: 'WORK', sort: 'default' },
      ['ListA[a-high]', 'high'],
    ],
    ['priority filter', { priority: 'low', tag: 'all', sort: 'default' }, ['low']],
    ['both filters', { priority: 'high', tag: 'home', sort: 'default' }, []],
    [
      'descending: lists first in their order, then tasks, those without a known priority last',
      { priority: 'all', tag: 'all', sort: 'priority_desc' },
      ['ListA[a-high,a-none]', 'ListB[]', 'high', 'medium', 'low', 'none', 'gone-priority'],
    ],
    [
      'ascending: those without a known priority also last',
      { priority: 'all', tag: 'all', sort: 'priority_asc' },
      ['ListA[a-high,a-none]', 'ListB[]', 'low', 'medium', 'high', 'none', 'gone-priority'],
    ],
    ['filter and sort together', { priority: 'all', tag: 'work', sort: 'priority_asc' }, ['ListA[a-high]', 'high']],
  ])('%s', (_name, view, expected) => {
    expect(titles(view)).toEqual(expected)
  })
})
