// Records as the backend sends them, named after the schemas of server/openapi.yaml. A few
// fields are optional here because copies made by the client (a new row, a test fixture) or
// answers of other shapes (a task inside a folder item, a task with its placement) leave them out.
import type { components } from './schema'

type Schemas = components['schemas']
export type Schema<Name extends keyof Schemas> = Schemas[Name]

type Responses = components['responses']
/** The JSON body of a named answer of the API document (`TaskAnswer`, `Success`, ...). */
export type Answer<Name extends keyof Responses> = Responses[Name] extends {
  content: { 'application/json': infer Body }
}
  ? Body
  : never

/** `T` with the fields `K` optional. */
type Loose<T, K extends keyof T> = Omit<T, K> & Partial<Pick<T, K>>

export type User = Schema<'User'>
export type UserSetting = Schema<'UserSetting'>
export type Role = Schema<'Role'>
export type CustomFields = Schema<'CustomFields'>
export type Folder = Schema<'Folder'>
export type Share = Schema<'Share'>
export type ShareableType = Schema<'ShareableType'>
export type TaskTag = Schema<'Tags'>[number]
export type TagRecord = Exclude<TaskTag, string>

/** A task; the placement, list and time entries come with the single-task answer only. */
export type Task = Loose<
  Schema<'Task'>,
  'completed_at' | 'estimated_minutes' | 'total_seconds_tracked' | 'assignee'
> &
  Partial<Pick<Schema<'TaskDetail'>, 'folder_item' | 'task_list' | 'time_entries'>>

export type TaskList = Omit<Schema<'TaskList'>, 'tasks'> & { tasks: Task[] }
export type Note = Schema<'Note'>
export type FileRecord = Schema<'File'>
export type Binder = Schema<'Binder'>
type AnyDocument = Note | FileRecord | Binder
/** What the folder views read of a note, a file or a binder. */
export type DocumentRecord = Pick<AnyDocument, 'id' | 'title' | 'description' | 'custom_fields'> &
  Partial<Pick<AnyDocument, 'updated_at' | 'folder_item'>>

export type ItemType = Schema<'FolderItem'>['item_type']
export type FolderItemRecord = Task | TaskList | DocumentRecord

/** An entry of a folder's item list: `details` (and `item`) hold the record. */
export type FolderItem<Record = FolderItemRecord> = Loose<
  Omit<Schema<'FolderItem'>, 'details' | 'item'> & { details: Record; item: Record },
  'folder_id' | 'item'
>
