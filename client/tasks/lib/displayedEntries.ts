// What the tasks section shows: the task and task-list entries, filtered and sorted.
import type { FolderItem, Priority, Task, TaskEntry, TaskList, TaskListEntry } from '../types'
import { tagName } from './tags'

export type PriorityFilter = 'all' | string
export type TagFilter = 'all' | string
export type TaskSort = 'default' | 'priority_asc' | 'priority_desc'

export interface TaskView {
  priority: PriorityFilter
  tag: TagFilter
  sort: TaskSort
}

/** A shown row: a task entry, or a task-list entry with the tasks that pass the filters. */
export type DisplayedEntry =
  | { kind: 'task'; entry: TaskEntry }
  | { kind: 'task_list'; entry: TaskListEntry; tasks: Task[] }

const NO_PRIORITY = 9999

function passes(task: Task, view: TaskView): boolean {
  if (view.priority !== 'all' && task.priority_id !== view.priority) return false
  if (view.tag === 'all') return true
  const wanted = view.tag.toLowerCase()
  return (task.tags ?? []).some((tag) => tagName(tag).toLowerCase() === wanted)
}

export function displayedEntries(items: readonly FolderItem[], view: TaskView, priorities: readonly Priority[]): DisplayedEntry[] {
  const filtering = view.priority !== 'all' || view.tag !== 'all'
  const shown: DisplayedEntry[] = []
  for (const item of items) {
    if (item.item_type === 'task') {
      const entry = item as TaskEntry
      if (!filtering || passes(entry.details, view)) shown.push({ kind: 'task', entry })
    } else if (item.item_type === 'task_list') {
      const entry = item as TaskListEntry
      const all = (entry.details as TaskList).tasks ?? []
      if (!filtering) shown.push({ kind: 'task_list', entry, tasks: all })
      else {
        const tasks = all.filter((task) => passes(task, view))
        if (tasks.length > 0) shown.push({ kind: 'task_list', entry, tasks })
      }
    }
  }
  if (view.sort === 'default') return shown
  const order = new Map(priorities.map((priority) => [priority.id, priority.order]))
  const rank = (task: Task) => (task.priority_id != null ? (order.get(task.priority_id) ?? NO_PRIORITY) : NO_PRIORITY)
  const lists = shown.filter((row) => row.kind === 'task_list')
  const tasks = shown.filter((row): row is Extract<DisplayedEntry, { kind: 'task' }> => row.kind === 'task')
  const direction = view.sort === 'priority_asc' ? 1 : -1
  // Without a priority a task sorts last in both directions.
  const sorted = tasks
    .map((row, index) => ({ row, index, rank: rank(row.entry.details) }))
    .sort((a, b) => {
      if (a.rank === NO_PRIORITY || b.rank === NO_PRIORITY) {
        if (a.rank !== b.rank) return a.rank === NO_PRIORITY ? 1 : -1
        return a.index - b.index
      }
      return (a.rank - b.rank) * direction || a.index - b.index
    })
    .map((item) => item.row)
  return [...lists, ...sorted]
}
