// What the all-tasks view shows: the tasks that pass the filters and the search, in the groups
// of the chosen grouping.
import { localDay } from '@core/lib/dates'
import type { TaskTag } from '@core/api'
import type { AllTask, AllTasksSettings, Grouping } from '../types'

/** Rank of a task without a known priority. */
const NO_PRIORITY = 9999

export type GroupKind = 'folder' | 'date' | 'estimation'

export interface TaskGroup {
  /** Stable within a grouping: what the collapsed state is kept under. */
  key: string
  title: string
  kind: GroupKind
  /** The folder of a folder group; null for "No Folder" and the other groupings. */
  folderId: number | null
  tasks: AllTask[]
}

const tagNameOf = (tag: TaskTag) => (typeof tag === 'string' ? tag : tag.name)

type Filters = Omit<AllTasksSettings, 'grouping'>

/** The tasks that pass every filter and the search, in list order or sorted by priority. */
export function filterTasks(
  tasks: readonly AllTask[],
  filters: Filters,
  search: string,
  userId: number | null,
  priorityOrder: ReadonlyMap<string, number>,
): AllTask[] {
  const text = search.trim().toLowerCase()
  const tag = filters.tag === 'all' ? null : filters.tag.toLowerCase()
  const kept = tasks.filter((task) => {
    if (filters.status === 'active' && task.completed) return false
    if (filters.status === 'completed' && !task.completed) return false
    if (filters.assignee === 'me' && (userId == null || task.assigned_to !== userId)) return false
    if (filters.assignee === 'unassigned' && task.assigned_to != null) return false
    if (filters.folderId != null && task.folder?.id !== filters.folderId) return false
    if (filters.priority !== 'all' && task.priority_id !== filters.priority) return false
    if (tag !== null && !(task.tags ?? []).some((entry) => tagNameOf(entry).toLowerCase() === tag)) return false
    if (text) {
      const inTitle = task.title.toLowerCase().includes(text)
      if (!inTitle && !(task.description ?? '').toLowerCase().includes(text)) return false
    }
    return true
  })
  if (filters.sort === 'default') return kept
  const rank = (task: AllTask) => (task.priority_id == null ? NO_PRIORITY : (priorityOrder.get(task.priority_id) ?? NO_PRIORITY))
  const direction = filters.sort === 'priority_asc' ? 1 : -1
  return kept
    .map((task, index) => ({ task, index, rank: rank(task) }))
    .sort((a, b) => (a.rank - b.rank) * direction || a.index - b.index)
    .map((item) => item.task)
}

function byFolder(tasks: readonly AllTask[]): TaskGroup[] {
  const groups = new Map<number, TaskGroup>()
  const loose: AllTask[] = []
  for (const task of tasks) {
    const folder = task.folder
    if (!folder) {
      loose.push(task)
      continue
    }
    let group = groups.get(folder.id)
    if (!group) {
      group = { key: `folder:${folder.id}`, title: folder.title, kind: 'folder', folderId: folder.id, tasks: [] }
      groups.set(folder.id, group)
    }
    group.tasks.push(task)
  }
  const sorted = [...groups.values()].sort((a, b) => a.title.localeCompare(b.title))
  if (loose.length > 0) sorted.push({ key: 'folder:none', title: 'No Folder', kind: 'folder', folderId: null, tasks: loose })
  return sorted
}

/** A local calendar day `days` after `day`, as `YYYY-MM-DD`. */
function daysAfter(day: Date, days: number): string {
  return localDay(new Date(day.getFullYear(), day.getMonth(), day.getDate() + days, 12))
}

const DUE_BUCKETS = ['Overdue', 'Today', 'This Week', 'Upcoming', 'No Date'] as const

function byDueDate(tasks: readonly AllTask[], now: Date): TaskGroup[] {
  const today = localDay(now)
  const weekEnd = daysAfter(now, 7)
  const buckets = new Map<string, AllTask[]>(DUE_BUCKETS.map((title) => [title, []]))
  for (const task of tasks) {
    // The due day is what comes before the first blank (a date, or a date and a time).
    const due = task.due_date ? task.due_date.split(' ')[0] : ''
    let bucket: (typeof DUE_BUCKETS)[number] = 'No Date'
    if (due) {
      if (due < today) bucket = 'Overdue'
      else if (due === today) bucket = 'Today'
      else if (due <= weekEnd) bucket = 'This Week'
      else bucket = 'Upcoming'
    }
    buckets.get(bucket)!.push(task)
  }
  return DUE_BUCKETS.filter((title) => buckets.get(title)!.length > 0).map((title) => ({
    key: `due:${title}`,
    title,
    kind: 'date',
    folderId: null,
    tasks: buckets.get(title)!,
  }))
}

function byEstimation(tasks: readonly AllTask[]): TaskGroup[] {
  const estimated = tasks
    .filter((task) => (task.estimated_minutes ?? 0) > 0)
    .map((task, index) => ({ task, index }))
    .sort((a, b) => a.task.estimated_minutes! - b.task.estimated_minutes! || a.index - b.index)
    .map((item) => item.task)
  const rest = tasks.filter((task) => !((task.estimated_minutes ?? 0) > 0))
  if (tasks.length === 0) return []
  return [{ key: 'estimation', title: 'Sorted by Estimation', kind: 'estimation', folderId: null, tasks: [...estimated, ...rest] }]
}

/** The groups of the filtered tasks; `now` decides which due dates are overdue, today or this week. */
export function groupTasks(tasks: readonly AllTask[], grouping: Grouping, now: Date = new Date()): TaskGroup[] {
  if (grouping === 'due_date') return byDueDate(tasks, now)
  if (grouping === 'estimation') return byEstimation(tasks)
  return byFolder(tasks)
}

/** How the collection basket names where a task comes from. */
export function taskLocation(task: Pick<AllTask, 'folder' | 'task_list_title'>): string {
  const folder = task.folder?.title
  const list = task.task_list_title
  if (folder && list) return `${folder} > ${list}`
  return folder || list || 'Workspace'
}
