// Records of the tasks area (generated from the API document) and its view types.
import type { FolderItem, Task, TaskList } from '@core/api'

export type { CustomFields, FolderItem, TagRecord, Task, TaskList, TaskTag } from '@core/api'
export type { MovableItem } from '@folders/types'

export type TaskEntry = FolderItem<Task> & { item_type: 'task' }
export type TaskListEntry = FolderItem<TaskList> & { item_type: 'task_list' }

/** A priority of the user's list (the `custom_priorities` setting). */
export interface Priority {
  id: string
  name: string
  color: string
  order: number
}
