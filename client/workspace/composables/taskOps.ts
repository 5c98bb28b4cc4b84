// Changes to tasks and task lists, sent as direct requests; each refreshes the workspace views.
import { useDrawersStore } from '../stores/drawers'
import { useFoldersStore } from '../stores/folders'
import { sendChange, loadJson } from './directRequest'
import { refreshWorkspaceViews, shownFolderId } from './refreshWorkspaceViews'
import { setExpanded } from './taskView'
import { fieldsFromRows, type FieldRow } from '../lib/customFields'
import type { Task, TaskList, TaskTag } from '../types'

export async function toggleTaskCompleted(task: Task): Promise<boolean> {
  const answer = await sendChange('PUT', `/api/tasks/${task.id}`, { completed: !task.completed }, 'Failed to update task status')
  if (!answer) return false
  task.completed = !task.completed
  await refreshWorkspaceViews()
  return true
}

export async function deleteTask(task: Pick<Task, 'id'>, confirmText: string): Promise<boolean> {
  if (!(await window.confirm(confirmText))) return false
  if (!(await sendChange('DELETE', `/api/tasks/${task.id}`, undefined, 'Failed to delete task'))) return false
  await refreshWorkspaceViews()
  return true
}

export async function quickAddToList(listId: number, titles: string[] | string): Promise<boolean> {
  const bulk = Array.isArray(titles)
  const body = bulk ? { titles } : { title: titles }
  const ok = await sendChange('POST', `/api/task-lists/${listId}/tasks`, body, bulk ? 'Failed to add tasks' : 'Failed to add task')
  if (!ok) return false
  await refreshWorkspaceViews()
  return true
}

export async function moveTaskIntoList(taskId: number, listId: number): Promise<boolean> {
  const ok = await sendChange('POST', `/api/tasks/${taskId}/move`, { task_list_id: listId }, 'Failed to move task to list')
  if (!ok) return false
  setExpanded(listId, true)
  await refreshWorkspaceViews()
  return true
}

/** Saves a top-level order already shown; a failure reloads the items. */
export async function saveTopOrder(folderId: number, folderItemIds: number[]): Promise<boolean> {
  const ok = await sendChange('POST', `/api/folders/${folderId}/items/reorder`, { items: folderItemIds }, 'Failed to save new order')
  if (!ok) await useFoldersStore().loadItems(folderId)
  return !!ok
}

export async function saveNestedOrder(folderId: number | null, listId: number, taskIds: number[]): Promise<boolean> {
  const ok = await sendChange('POST', `/api/task-lists/${listId}/tasks/reorder`, { tasks: taskIds }, 'Failed to save nested tasks order')
  if (!ok && folderId != null) await useFoldersStore().loadItems(folderId)
  return !!ok
}

export async function convertTaskToList(task: Pick<Task, 'id' | 'title'>): Promise<boolean> {
  const question = `Are you sure you want to convert the task "${task.title}" into a Task List?`
  if (!(await window.confirm(question))) return false
  const ok = await sendChange('POST', `/api/tasks/${task.id}/convert-to-list`, undefined, 'Failed to convert task to Task List.')
  if (!ok) return false
  const drawers = useDrawersStore()
  if (drawers.taskDetails.open) drawers.taskDetails.open = false
  await refreshWorkspaceViews()
  return true
}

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

export function taskBody(form: TaskForm, estimateAsEntered = false) {
  const description = form.description.trim()
  const estimate = form.estimated_minutes
  return {
    title: form.title.trim(),
    description: description || null,
    planned_date: form.planned_date || null,
    due_date: form.due_date || null,
    estimated_minutes: estimateAsEntered ? estimate : estimate === '' || estimate == null ? 0 : Number(estimate),
    assigned_to: form.assigned_to,
    custom_fields: fieldsFromRows(form.rows),
    priority_id: form.priority_id || null,
    tags: form.tags.length > 0 ? form.tags : null,
  }
}

export async function createTask(folderId: number, form: TaskForm): Promise<boolean> {
  const ok = await sendChange('POST', `/api/folders/${folderId}/tasks`, taskBody(form), 'Failed to create task')
  if (!ok) return false
  await refreshWorkspaceViews(folderId === shownFolderId() ? folderId : undefined)
  return true
}

export async function saveTaskDetails(taskId: number, form: TaskForm): Promise<boolean> {
  const ok = await sendChange('PUT', `/api/tasks/${taskId}`, taskBody(form, true), 'Failed to update task details')
  if (!ok) return false
  await refreshWorkspaceViews()
  return true
}

export async function createTaskList(folderId: number, title: string, description: string): Promise<boolean> {
  const body = { title: title.trim(), description: description.trim() || null }
  const ok = await sendChange('POST', `/api/folders/${folderId}/task-lists`, body, 'Failed to create task list')
  if (!ok) return false
  await refreshWorkspaceViews(folderId === shownFolderId() ? folderId : undefined)
  return true
}

/** Title and description go exactly as typed. */
export async function saveTaskList(listId: number, title: string, description: string): Promise<boolean> {
  const ok = await sendChange('PUT', `/api/task-lists/${listId}`, { title, description }, 'Failed to update task list.')
  if (!ok) return false
  await refreshWorkspaceViews()
  return true
}

/** Loads the task and shows it in the task details drawer; a failure is only logged. */
export async function openTaskDetails(task: Pick<Task, 'id'> | number): Promise<void> {
  const id = typeof task === 'number' ? task : task.id
  const record = await loadJson<Task>(`/api/tasks/${id}`, 'task details')
  if (record) useDrawersStore().showTaskDetails(record)
}

/** Reloads the record of the task shown in the drawer (its time entries); edited fields stay. */
export async function reloadTaskDetails(): Promise<void> {
  const drawers = useDrawersStore()
  const current = drawers.taskDetails.record
  if (!current) return
  const record = await loadJson<Task>(`/api/tasks/${current.id}`, 'task details')
  if (record && drawers.taskDetails.record?.id === record.id) drawers.taskDetails.record = record
}

export function openTaskListDrawer(list: TaskList) {
  useDrawersStore().openTaskList(list)
}
