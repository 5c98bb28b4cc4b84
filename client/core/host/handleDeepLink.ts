// What a tarnel:// link opens: a folder, a note or the task overview, each in its tab.
import { useTabsStore } from '@core/stores/tabs'
import { workspaceHooks, type FolderRecord } from '@core/extensions'

export interface DeepLinkDeps {
  openTab: (id: string, title: string, type: string, params?: Record<string, unknown>) => void
  getFolder: (id: number) => Promise<FolderRecord | null>
  /** Translation of a catalog key. */
  t: (key: string) => string
}

const FOLDER_PREFIX = 'tarnel://folder/'
const NOTE_PREFIX = 'tarnel://note/'
const ALL_TASKS_PREFIX = 'tarnel://all_tasks'

/** The leading decimal digits of `text` as a non-zero id, else null. */
export function parseLinkId(text: string): number | null {
  const id = Number.parseInt(text, 10)
  return Number.isNaN(id) || id === 0 ? null : id
}

export async function handleDeepLink(url: string, deps: Partial<DeepLinkDeps> = {}): Promise<void> {
  console.log('Received deep link:', url)
  try {
    const openTab = deps.openTab ?? useTabsStore().openTab
    const getFolder = deps.getFolder ?? workspaceHooks.getFolder
    const t = deps.t ?? ((key: string) => key)
    const link = url.endsWith('/') ? url.slice(0, -1) : url

    if (link.startsWith(FOLDER_PREFIX)) {
      const id = parseLinkId(link.slice(FOLDER_PREFIX.length))
      if (id === null) return
      const folder = await getFolder(id)
      openTab(`folder_${id}`, folder?.title || `Folder #${id}`, 'folder', { folderId: id })
    } else if (link.startsWith(NOTE_PREFIX)) {
      const id = parseLinkId(link.slice(NOTE_PREFIX.length))
      if (id === null) return
      openTab(`note_${id}`, `Note #${id}`, 'note', { noteId: id })
    } else if (link.startsWith(ALL_TASKS_PREFIX)) {
      openTab('all_tasks', t('dashboard.all_tasks') || 'All Tasks', 'all_tasks')
    }
  } catch (error) {
    console.error('Error handling deep link:', error)
  }
}
