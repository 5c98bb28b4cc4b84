// What can be done to any folder entry: move it, send it to the trash.
import { del, post, type ItemType, type Schema } from '@core/api'
import type { MovableItem } from '../types'

const RESOURCES: Record<ItemType, string> = {
  note: 'notes',
  task: 'tasks',
  task_list: 'task-lists',
  file: 'files',
  binder: 'binders',
}

/** The request that moves an item to a folder, or a task into a list. */
export function moveRequest(item: MovableItem, folderId: number | null, taskListId: number | null) {
  const body: Record<string, number | null> = { folder_id: folderId }
  if (item.item_type === 'task') body.task_list_id = taskListId
  return { path: `/api/${RESOURCES[item.item_type]}/${item.item_id}/move`, body }
}

export const moveItem = (item: MovableItem, folderId: number | null, taskListId: number | null) => {
  const { path, body } = moveRequest(item, folderId, taskListId)
  return post<Schema<'Success'>>(path, body)
}

export const trashItem = (type: ItemType, id: number) =>
  del<Schema<'Success'>>(`/api/${RESOURCES[type]}/${id}`)
