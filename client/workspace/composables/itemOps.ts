// The delete flow and the move of any folder entry.
import { useTabsStore } from '@core/stores/tabs'
import { useDialogStore } from '@core/stores/dialog'
import { sendChange } from './directRequest'
import { refreshWorkspaceViews } from './refreshWorkspaceViews'
import { moveRequest } from '../lib/moveDestinations'
import { workspaceActions } from '../extensions'
import type { MovableItem } from '../types'

const DELETE_PATHS: Partial<Record<MovableItem['item_type'], string>> = {
  note: 'notes',
  task: 'tasks',
  task_list: 'task-lists',
}

/** Asks, then sends the item to the trash. `question` is the confirmation with the type filled in. */
export async function deleteItem(item: Pick<MovableItem, 'item_type' | 'item_id'>, question: string): Promise<boolean> {
  if (!(await window.confirm(question))) return false
  const type = item.item_type
  const path = DELETE_PATHS[type]
  if (path) {
    const ok = await sendChange('DELETE', `/api/${path}/${item.item_id}`, undefined, `Failed to delete ${type}`)
    if (!ok) return false
    if (type === 'note') useTabsStore().closeTab(`note_${item.item_id}`)
    await refreshWorkspaceViews()
    return true
  }
  let ok = false
  try {
    const remove = type === 'file' ? workspaceActions.deleteFile : workspaceActions.deleteBinder
    ok = remove
      ? await remove(item.item_id)
      : !!(await sendChange('DELETE', `/api/${type}s/${item.item_id}`, undefined, `Failed to delete ${type}`))
  } catch (error) {
    void useDialogStore().alert(error instanceof Error ? error.message : String(error))
  }
  if (ok) await refreshWorkspaceViews()
  return ok
}

/** Moves an item; resolves to true when it moved (the caller shows the outcome). */
export async function moveItem(
  item: MovableItem,
  folderId: number | null,
  taskListId: number | null,
  fallback: string,
): Promise<boolean> {
  const { path, body } = moveRequest(item, folderId, taskListId)
  const ok = await sendChange('POST', path, body, fallback)
  return !!ok
}

export async function afterMove() {
  await refreshWorkspaceViews()
  window.dispatchEvent(new Event('refresh-folders'))
}
