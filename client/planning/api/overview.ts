// What the calendar and the statistics read: every visible task with its folder, and the folders.
import { get, type Folder, type Schema } from '@core/api'

export type WorkspaceTask = Schema<'TaskInAllTasks'>

export const workspaceTasks = () => get<WorkspaceTask[]>('/api/tasks')
export const folders = () => get<Folder[]>('/api/folders')
