// Every task of the workspace, and the multi-task creations of the all-tasks view.
import { get, post, type Schema } from '@core/api'
import type { AllTask } from '../types'

type Created = { tasks?: Schema<'Task'>[]; task_list?: unknown }

export const allTasks = () => get<AllTask[]>('/api/tasks')
/** One task by its title, several by `titles`, or the wizard's `tasks`; into the folder or a new list. */
export const createFolderTasks = (
  folderId: number,
  body: { title: string } | Schema<'TaskTitlesInput'> | Schema<'TaskWizardInput'>,
) => post<Created>(`/api/folders/${folderId}/tasks`, body)
