// Tasks and task lists.
import { del, get, post, put, type Answer, type Schema, type Task } from '@core/api'

type Success = Schema<'Success'>
type TaskBody = Omit<Schema<'TaskUpdate'>, 'tags' | 'estimated_minutes'> & {
  tags?: Schema<'Tags'> | null
  estimated_minutes?: number | string | null
}

export const task = (id: number) => get<Task>(`/api/tasks/${id}`)
export const createTask = (folderId: number, body: TaskBody) =>
  post<Answer<'TaskAnswer'>>(`/api/folders/${folderId}/tasks`, body)
export const updateTask = (id: number, body: TaskBody) => put<Answer<'TaskAnswer'>>(`/api/tasks/${id}`, body)
export const deleteTask = (id: number) => del<Success>(`/api/tasks/${id}`)
export const moveTaskIntoList = (taskId: number, listId: number) =>
  post<Success>(`/api/tasks/${taskId}/move`, { task_list_id: listId })
export const convertTaskToList = (id: number) =>
  post<Answer<'TaskListAnswer'>>(`/api/tasks/${id}/convert-to-list`)

export const createTaskList = (folderId: number, body: Schema<'TaskListInput'>) =>
  post<Answer<'TaskListAnswer'>>(`/api/folders/${folderId}/task-lists`, body)
export const updateTaskList = (id: number, body: Partial<Schema<'TaskListInput'>>) =>
  put<Answer<'TaskListAnswer'>>(`/api/task-lists/${id}`, body)
/** One title, or several (one task each). */
export const addTasksToList = (listId: number, titles: string | string[]) =>
  post<unknown>(`/api/task-lists/${listId}/tasks`, Array.isArray(titles) ? { titles } : { title: titles })
export const reorderListTasks = (listId: number, taskIds: number[]) =>
  post<Success>(`/api/task-lists/${listId}/tasks/reorder`, { tasks: taskIds })
