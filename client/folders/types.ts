// Records of the folders area (generated from the API document) and its view types.
import type { Folder, ItemType } from '@core/api'

export type { CustomFields, DocumentRecord, Folder, FolderItem, ItemType, Task, TaskList } from '@core/api'

/** A folder of the sidebar tree with its sub-folders. */
export interface FolderNode extends Folder {
  children: FolderNode[]
}

/** What the move dialog moves: a folder entry, or a bare task (nested rows, all-tasks rows). */
export interface MovableItem {
  item_type: ItemType
  item_id: number
  folder_id?: number
  details: Record<string, unknown>
}
