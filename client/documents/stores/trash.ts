// The trash view's four lists, its restore and its purge.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import { directCall, failureMessage, sendChange } from '@core/api'
import { useDialogStore } from '@core/stores/dialog'
import { useTabsStore } from '@core/stores/tabs'
import { emptyTrashOf, restoreFromTrash, trashList, type TrashEntry, type TrashKind } from '../api/trash'

/** The kinds in the order the view lists them and the requests go out. */
export const TRASH_KINDS: TrashKind[] = ['folder', 'note', 'task', 'task_list']

const restoreFailure: Record<TrashKind, string> = {
  folder: 'Failed to restore folder',
  note: 'Failed to restore note',
  task: 'Failed to restore task',
  task_list: 'Failed to restore task list',
}

export const useTrashStore = defineStore('trash', () => {
  const lists = ref<Record<TrashKind, TrashEntry[]>>({ folder: [], note: [], task: [], task_list: [] })
  const loading = ref(false)

  async function loadTrash() {
    loading.value = true
    try {
      for (const kind of TRASH_KINDS) {
        const response = await directCall(trashList(kind))
        if (!response.ok) continue
        const body: unknown = await response.json()
        if (Array.isArray(body)) lists.value[kind] = body as TrashEntry[]
      }
    } catch (error) {
      console.error('Failed to load trash:', error)
    } finally {
      loading.value = false
    }
  }

  async function restoreTrashItem(kind: TrashKind, entry: TrashEntry) {
    if ((await sendChange(restoreFromTrash(kind, entry.id), restoreFailure[kind])) === null) return
    await loadTrash()
    if (kind === 'folder') useTabsStore().openTab(`folder_${entry.id}`, entry.title, 'folder', { folderId: entry.id })
    if (kind === 'note') useTabsStore().openTab(`note_${entry.id}`, entry.title, 'note', { noteId: entry.id })
    window.dispatchEvent(new Event('refresh-folders'))
  }

  /** Purges every kind after confirmation; all four requests go out even when one fails. */
  async function emptyTrash(question: string) {
    const dialog = useDialogStore()
    if (!(await dialog.confirm(question))) return
    let allDone = true
    try {
      for (const kind of TRASH_KINDS) {
        const response = await directCall(emptyTrashOf(kind))
        if (!response.ok) {
          allDone = false
          console.error('Failed to empty trash:', kind, await failureMessage(response, String(response.status)))
        }
      }
    } catch (error) {
      void dialog.alert(error instanceof Error ? error.message : String(error))
      return
    }
    if (allDone) await loadTrash()
    else void dialog.alert('Failed to completely empty trash')
  }

  return { lists, loading, loadTrash, restoreTrashItem, emptyTrash }
})
