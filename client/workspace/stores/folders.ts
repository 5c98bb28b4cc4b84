// The folder list of the sidebar, the folder shown in the folder view and its items.
import { defineStore } from 'pinia'
import { ref, shallowRef } from 'vue'
import { api } from '@core/api'
import { useDialogStore } from '@core/stores/dialog'
import { fieldsFromRows, type FieldRow } from '../lib/customFields'
import { loadJson } from '../composables/directRequest'
import type { Folder, FolderItem } from '../types'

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
      folders.value = await api.get<Folder[]>('/api/folders')
    } catch (error) {
      console.error('Failed to fetch folders:', error)
    } finally {
      loading.value = false
    }
  }

  async function getFolder(id: number): Promise<Folder | null> {
    try {
      return await api.get<Folder>(`/api/folders/${id}`)
    } catch (error) {
      console.error('Failed to load folder:', error)
      return null
    }
  }

  async function createFolder(data: FolderInput): Promise<Folder | null> {
    try {
      const answer = await api.post<{ folder: Folder }>('/api/folders', data)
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
      const answer = await api.put<{ folder: Folder }>(`/api/folders/${id}`, body)
      await fetchFolders()
      return answer.folder
    } catch (error) {
      fail(error)
      return null
    }
  }

  async function deleteFolder(id: number): Promise<boolean> {
    try {
      await api.delete(`/api/folders/${id}`)
      await fetchFolders()
      return true
    } catch (error) {
      fail(error)
      return false
    }
  }

  async function setAsDefault(id: number): Promise<boolean> {
    try {
      await api.post(`/api/folders/${id}/default`)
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
      folderItems.value = await api.get<FolderItem[]>(`/api/folders/${id}/items`)
      itemsFolderId.value = id
    } catch (error) {
      console.error('Failed to fetch folder items:', error)
    } finally {
      loadingItems.value = false
    }
  }

  async function reorderFolderItems(id: number, itemIds: number[]): Promise<boolean> {
    try {
      await api.post(`/api/folders/${id}/items/reorder`, { items: itemIds })
      await fetchFolderItems(id)
      return true
    } catch (error) {
      console.error('Failed to reorder folder items:', error)
      return false
    }
  }

  // The folder view's own loads are direct requests.

  /** Takes the folder with this id from the full list as the folder shown (null when absent). */
  async function loadShownFolder(id: number) {
    const list = await loadJson<Folder[]>('/api/folders', 'active folder details')
    if (!list) return
    activeFolder.value = list.find((folder) => Number(folder.id) === id) ?? null
  }

  /** Reloads the shown folder's items; a failure keeps the previous list. */
  async function loadItems(id: number) {
    if (itemsFolderId.value !== id) folderItems.value = []
    wantedFolderId = id
    loadingItems.value = true
    try {
      const list = await loadJson<FolderItem[]>(`/api/folders/${id}/items`, 'folder items')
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
  }
})
