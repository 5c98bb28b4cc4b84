// The folder list of the sidebar, the folder shown in the folder view and its items, and what can
// be done to any folder entry (move, trash).
import { defineStore } from 'pinia'
import { ref, shallowRef } from 'vue'
import { loadJson, request, sendChange, type Schema } from '@core/api'
import { useDialogStore } from '@core/stores/dialog'
import { useTabsStore } from '@core/stores/tabs'
import { refreshWorkspaceViews, shell } from '@core/shell'
import { fieldsFromRows, type FieldRow } from '@core/lib/customFields'
import * as endpoints from '../api/folders'
import { moveItem as moveEndpoint, trashItem } from '../api/items'
import type { Folder, FolderItem, MovableItem, TaskList } from '../types'

export interface FolderInput {
  title?: string
  parent_id?: number | null
  description?: string | null
  custom_fields?: Record<string, string> | null | FieldRow[]
  is_default?: boolean
}

const message = (error: unknown) => (error instanceof Error ? error.message : String(error))

export const useFoldersStore = defineStore('folders', () => {
  const folders = ref<Folder[]>([])
  const activeFolder = ref<Folder | null>(null)
  // Held shallow: a folder can hold thousands of entries, and filtering them must not track every
  // field. Rows make the one task they show reactive themselves; changes replace the list.
  const folderItems = shallowRef<FolderItem[]>([])
  const loading = ref(false)
  const loadingItems = ref(false)
  const timeSummary = ref<unknown>(null)
  /** The folder whose items `folderItems` holds. */
  const itemsFolderId = ref<number | null>(null)
  let wantedFolderId: number | null = null

  const dialog = useDialogStore()
  const fail = (error: unknown) => void dialog.alert(message(error))

  async function fetchFolders() {
    loading.value = true
    try {
      folders.value = await request(endpoints.folderList())
    } catch (error) {
      console.error('Failed to fetch folders:', error)
    } finally {
      loading.value = false
    }
  }

  /** One folder; null when it cannot be loaded (logged unless `quiet`, as for a deep link). */
  async function getFolder(id: number, quiet = false): Promise<Folder | null> {
    try {
      return await request(endpoints.folder(id))
    } catch (error) {
      if (!quiet) console.error('Failed to load folder:', error)
      return null
    }
  }

  async function createFolder(data: FolderInput): Promise<Folder | null> {
    try {
      const answer = await request(
        endpoints.createFolder(data as Parameters<typeof endpoints.createFolder>[0]),
      )
      await fetchFolders()
      return answer.folder
    } catch (error) {
      fail(error)
      return null
    }
  }

  async function updateFolder(id: number, data: FolderInput): Promise<Folder | null> {
    const body = { ...data }
    if (Array.isArray(body.custom_fields)) body.custom_fields = fieldsFromRows(body.custom_fields)
    try {
      const answer = await request(
        endpoints.updateFolder(id, body as Parameters<typeof endpoints.updateFolder>[1]),
      )
      await fetchFolders()
      return answer.folder
    } catch (error) {
      fail(error)
      return null
    }
  }

  async function deleteFolder(id: number): Promise<boolean> {
    try {
      await request(endpoints.deleteFolder(id))
      await fetchFolders()
      return true
    } catch (error) {
      fail(error)
      return false
    }
  }

  async function setAsDefault(id: number): Promise<boolean> {
    try {
      await request(endpoints.setDefaultFolder(id))
      await fetchFolders()
      return true
    } catch (error) {
      fail(error)
      return false
    }
  }

  async function fetchFolderItems(id: number) {
    loadingItems.value = true
    try {
      folderItems.value = await request(endpoints.folderItems(id))
      itemsFolderId.value = id
    } catch (error) {
      console.error('Failed to fetch folder items:', error)
    } finally {
      loadingItems.value = false
    }
  }

  async function reorderFolderItems(id: number, itemIds: number[]): Promise<boolean> {
    try {
      await request(endpoints.reorderFolderItems(id, itemIds))
      await fetchFolderItems(id)
      return true
    } catch (error) {
      console.error('Failed to reorder folder items:', error)
      return false
    }
  }

  // The folder view's own loads and changes are direct requests.

  /** Takes the folder with this id from the full list as the folder shown (null when absent). */
  async function loadShownFolder(id: number) {
    const list = await loadJson(endpoints.folderList(), 'active folder details')
    if (!list) return
    activeFolder.value = list.find((folder) => Number(folder.id) === id) ?? null
  }

  /** Reloads the shown folder's items; a failure keeps the previous list. */
  async function loadItems(id: number) {
    if (itemsFolderId.value !== id) folderItems.value = []
    wantedFolderId = id
    loadingItems.value = true
    try {
      const list = await loadJson(endpoints.folderItems(id), 'folder items')
      // An answer for a folder that is no longer the one shown is dropped.
      if (list && Array.isArray(list) && wantedFolderId === id) {
        folderItems.value = list
        itemsFolderId.value = id
      }
    } finally {
      loadingItems.value = false
    }
  }

  async function openFolderView(id: number) {
    if (itemsFolderId.value !== id) folderItems.value = []
    loadingItems.value = true
    await Promise.all([loadShownFolder(id), loadItems(id)])
  }

  function forgetFolderView() {
    activeFolder.value = null
  }

  /** The folder of the active tab when it is a folder tab. */
  function shownFolderId(): number | null {
    const tab = useTabsStore().activeTab
    if (tab?.type !== 'folder') return null
    const id = Number(tab.params.folderId)
    return Number.isFinite(id) && id !== 0 ? id : null
  }

  /** Saves the folder details drawer; resolves to the answer, or null after showing the failure. */
  function saveFolderDetails(id: number, body: Schema<'FolderDetails'>) {
    return sendChange(endpoints.updateFolder(id, body), 'Failed to save folder details')
  }

  /** Asks, then sends the item to the trash. `question` is the confirmation with the type filled in. */
  async function deleteItem(
    item: Pick<MovableItem, 'item_type' | 'item_id'>,
    question: string,
  ): Promise<boolean> {
    if (!(await window.confirm(question))) return false
    const type = item.item_type
    if (type === 'note' || type === 'task' || type === 'task_list') {
      const ok = await sendChange(trashItem(type, item.item_id), `Failed to delete ${type}`)
      if (!ok) return false
      if (type === 'note') useTabsStore().closeTab(`note_${item.item_id}`)
      await refreshWorkspaceViews()
      return true
    }
    let ok = false
    try {
      const remove = type === 'file' ? shell.itemActions.deleteFile : shell.itemActions.deleteBinder
      ok = remove
        ? await remove(item.item_id)
        : !!(await sendChange(trashItem(type, item.item_id), `Failed to delete ${type}`))
    } catch (error) {
      void dialog.alert(message(error))
    }
    if (ok) await refreshWorkspaceViews()
    return ok
  }

  /** Moves an item; resolves to true when it moved (the caller shows the outcome). */
  async function moveItem(
    item: MovableItem,
    folderId: number | null,
    taskListId: number | null,
    fallback: string,
  ) {
    return !!(await sendChange(moveEndpoint(item, folderId, taskListId), fallback))
  }

  async function afterMove() {
    await refreshWorkspaceViews()
    window.dispatchEvent(new Event('refresh-folders'))
  }

  /** The task lists of a folder, for the move dialog (through the API client). */
  async function taskListsOfFolder(folderId: number): Promise<TaskList[] | null> {
    try {
      const items = await request(endpoints.folderItems(folderId))
      return items
        .filter((entry) => entry.item_type === 'task_list')
        .map((entry) => (entry.item ?? entry.details) as TaskList)
    } catch (error) {
      console.error('Failed to load task lists:', error)
      return null
    }
  }

  return {
    folders,
    activeFolder,
    folderItems,
    loading,
    loadingItems,
    timeSummary,
    itemsFolderId,
    fetchFolders,
    getFolder,
    createFolder,
    updateFolder,
    deleteFolder,
    setAsDefault,
    fetchFolderItems,
    reorderFolderItems,
    loadShownFolder,
    loadItems,
    openFolderView,
    forgetFolderView,
    shownFolderId,
    saveFolderDetails,
    deleteItem,
    moveItem,
    afterMove,
    taskListsOfFolder,
  }
})
