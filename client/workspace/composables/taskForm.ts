// The editable copy of a task shown by the task drawers.
import { DEFAULT_TAG_COLOR } from '../lib/tags'
import { rowsFromFields } from '../lib/customFields'
import type { TaskForm } from './taskOps'
import type { Task } from '../types'

export const emptyTaskForm = (plannedDate = ''): TaskForm => ({
  title: '',
  description: '',
  planned_date: plannedDate,
  due_date: '',
  estimated_minutes: 0,
  assigned_to: null,
  priority_id: null,
  tags: [],
  rows: [],
})

export const taskFormFrom = (task: Task): TaskForm => ({
  title: task.title ?? '',
  description: task.description ?? '',
  planned_date: task.planned_date ?? '',
  due_date: task.due_date ?? '',
  estimated_minutes: task.estimated_minutes ?? 0,
  assigned_to: task.assigned_to ?? null,
  priority_id: task.priority_id ?? null,
  tags: (task.tags ?? []).map((tag) => (typeof tag === 'string' ? tag : { ...tag })),
  rows: rowsFromFields(task.custom_fields),
})

export { DEFAULT_TAG_COLOR }
