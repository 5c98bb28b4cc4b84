// The editable copy of a task shown by the task drawers, and the body it is sent as.
import { DEFAULT_TAG_COLOR } from './tags'
import { fieldsFromRows, rowsFromFields, type FieldRow } from '@core/lib/customFields'
import type { Task, TaskTag } from '../types'

/** The fields of the task form as typed. */
export interface TaskForm {
  title: string
  description: string
  planned_date: string
  due_date: string
  estimated_minutes: number | string | null
  assigned_to: number | null
  priority_id: string | null
  tags: TaskTag[]
  rows: FieldRow[]
}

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

export function taskBody(form: TaskForm, estimateAsEntered = false) {
  const description = form.description.trim()
  const estimate = form.estimated_minutes
  return {
    title: form.title.trim(),
    description: description || null,
    planned_date: form.planned_date || null,
    due_date: form.due_date || null,
    estimated_minutes: estimateAsEntered
      ? estimate
      : estimate === '' || estimate == null
        ? 0
        : Number(estimate),
    assigned_to: form.assigned_to,
    custom_fields: fieldsFromRows(form.rows),
    priority_id: form.priority_id || null,
    tags: form.tags.length > 0 ? form.tags : null,
  }
}

export { DEFAULT_TAG_COLOR }
