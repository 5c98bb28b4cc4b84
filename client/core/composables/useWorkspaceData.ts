// The workspace's own copies of the folder list and the shares list. A failed load is logged and
// leaves the previous data in place.
import { ref } from 'vue'
import { directCall } from '@core/api'
import { useAuthStore } from '@core/stores/auth'
import type { FolderRecord } from '@core/extensions'

export function useWorkspaceData() {
  const auth = useAuthStore()
  const folders = ref<FolderRecord[]>([])
  const shares = ref<unknown[]>([])

  async function loadList(path: string, what: string): Promise<unknown[] | null> {
    try {
      const response = await directCall(path, { token: auth.token })
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim())
      const data: unknown = await response.json()
      return Array.isArray(data) ? data : []
    } catch (error) {
      console.error(`Failed to load ${what}:`, error)
      return null
    }
  }

  async function loadFolders() {
    const list = await loadList('/api/folders', 'folders')
    if (list) folders.value = list as FolderRecord[]
  }

  async function loadShares() {
    const list = await loadList('/api/shares', 'shares')
    if (list) shares.value = list
  }

  /** A route-opened tab's title: the record's title, else the fallback. */
  async function resolveTitle(path: string, pick: (data: unknown) => string | undefined, what: string) {
    try {
      const response = await directCall(path, { token: auth.token })
      if (!response.ok) return undefined
      return pick(await response.json())
    } catch (error) {
      console.error(`Failed to resolve ${what} title:`, error)
      return undefined
    }
  }

  const folderTitle = (id: number) =>
    resolveTitle(
      '/api/folders',
      (data) =>
        Array.isArray(data)
          ? (data as FolderRecord[]).find((folder) => Number(folder.id) === id)?.title
          : undefined,
      'folder',
    )

  const noteTitle = (id: number) =>
    resolveTitle(`/api/notes/${id}`, (data) => (data as { title?: string } | null)?.title, 'note')

  return { folders, shares, loadFolders, loadShares, folderTitle, noteTitle }
}
