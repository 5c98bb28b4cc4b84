// The workspace's own copies of the folder list and the shares list, shared by every view inside
// it (read them with useWorkspace()). A failed load is logged and leaves the previous data in place.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import { directCall, type Endpoint, type Folder, type Share } from '@core/api'
import { folderList, shareList } from '@core/api/workspace'

async function loadList<Item>(endpoint: Endpoint<Item[]>, what: string): Promise<Item[] | null> {
  try {
    const response = await directCall(endpoint)
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim())
    const data: unknown = await response.json()
    return Array.isArray(data) ? (data as Item[]) : []
  } catch (error) {
    console.error(`Failed to load ${what}:`, error)
    return null
  }
}

export const useWorkspaceStore = defineStore('workspace', () => {
  const folders = ref<Folder[]>([])
  const shares = ref<Share[]>([])

  async function loadFolders() {
    const list = await loadList(folderList(), 'folders')
    if (list) folders.value = list
  }

  async function loadShares() {
    const list = await loadList(shareList(), 'shares')
    if (list) shares.value = list
  }

  return { folders, shares, loadFolders, loadShares }
})
