// Records of the workspace as the backend sends them (only the fields the client reads or writes).

export type CustomFields = Record<string, string> | null

export interface Folder {
  id: number
  title: string
  parent_id: number | null
  description: string | null
  is_default: boolean
  custom_fields: CustomFields
  [field: string]: unknown
}

export interface FolderNode extends Folder {
  children: FolderNode[]
}

export interface TagRecord {
  name: string
  color?: string
}

/** A tag as stored on a task: a record, or a plain name. */
export type TaskTag = TagRecord | string

export interface Priority {
  id: string
  name: string
  color: string
  order: number
}

export interface Placement {
  folder_id: number
  folder?: { id?: number; title: string } | null
}

export interface Task {
  id: number
  title: string
  description: string | null
  completed: boolean
  completed_at?: string | null
  planned_date: string | null
  due_date: string | null
  estimated_minutes?: number
  assigned_to: number | null
  assignee?: { id?: number; name: string | null; email: string } | null
  priority_id: string | null
  tags: TaskTag[] | null
  custom_fields: CustomFields
  task_list_id: number | null
  total_seconds_tracked?: number
  folder_item?: Placement | null
  task_list?: { id?: number; title: string; folder_item?: Placement | null } | null
  time_entries?: unknown[]
  [field: string]: unknown
}

export interface TaskList {
  id: number
  title: string
  description: string | null
  tasks: Task[]
  [field: string]: unknown
}

export interface DocumentRecord {
  id: number
  title: string
  description: string | null
  custom_fields: CustomFields
  updated_at?: string | null
  folder_id?: number
  folder_item?: Placement | null
  [field: string]: unknown
}

export type ItemType = 'task' | 'task_list' | 'note' | 'file' | 'binder'

export interface FolderItem<T = Task | TaskList | DocumentRecord> {
  id: number
  item_type: ItemType
  item_id: number
  folder_id?: number
  details: T
  item?: T
}

export type TaskEntry = FolderItem<Task> & { item_type: 'task' }
export type TaskListEntry = FolderItem<TaskList> & { item_type: 'task_list' }

/** What the move dialog moves: a folder entry, or a bare task (nested rows, all-tasks rows). */
export interface MovableItem {
  item_type: ItemType
  item_id: number
  folder_id?: number
  details: Record<string, unknown>
}
