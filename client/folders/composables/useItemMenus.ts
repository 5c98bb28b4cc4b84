// The item menu of folder entries and the shorter task menu of nested and all-tasks rows.
import { useI18n } from 'vue-i18n'
import { useContextMenuStore, type MenuItem } from '@core/stores/contextMenu'
import { useTabsStore } from '@core/stores/tabs'
import { useWriter } from '@core/composables/useWriter'
import { useSettingsStore } from '@core/stores/settings'
import { shell } from '@core/shell'
import { exportItemJson } from '@core/lib/exportJson'
import { useTasksStore } from '@tasks/stores/tasks'
import { useFoldersStore } from '../stores/folders'
import { useMoveDialogStore } from '../stores/moveDialog'
import type { FolderItem, MovableItem, Task, TaskList } from '../types'

export function useItemMenus() {
  const { t } = useI18n()
  const menu = useContextMenuStore()
  const moveDialog = useMoveDialogStore()
  const tabs = useTabsStore()
  const writer = useWriter()
  const tasks = useTasksStore()
  const folders = useFoldersStore()
  const settings = useSettingsStore()
  const actions = shell.itemActions

  const deleteQuestion = (type: string) => t('dashboard.confirm_delete_item', { type })

  /** Opens an entry the way a click on it does. */
  function openEntry(entry: FolderItem) {
    const details = entry.details as { id: number; title?: string }
    if (entry.item_type === 'task') void tasks.openTaskDetails(details.id)
    else if (entry.item_type === 'task_list') tasks.openTaskListDrawer(entry.details as TaskList)
    else if (entry.item_type === 'note') tabs.openTab(`note_${entry.item_id}`, details.title || 'Note', 'note', { noteId: entry.item_id })
    else if (entry.item_type === 'file') actions.openFileDetails?.(entry.details)
    else if (entry.item_type === 'binder') actions.openBinderDetails?.(entry.details)
  }

  function shareEntries(type: MovableItem['item_type'], id: number, record: object): MenuItem[] {
    const list: MenuItem[] = []
    if (actions.openShare) list.push({ label: 'Share', icon: 'share-network', action: () => actions.openShare?.(type, id) })
    if (actions.thermalPrint && settings.thermalPrinterUrl) {
      list.push({ label: 'Thermal Print', icon: 'printer', action: () => actions.thermalPrint?.(type, record) })
    }
    return list
  }

  function writerEntries(item: MovableItem): MenuItem[] {
    if (!writer.value) return []
    return [
      { label: t('folders.move'), icon: 'arrows-out-cardinal', action: () => moveDialog.openMove(item) },
      { label: 'Delete', icon: 'trash', danger: true, action: () => void folders.deleteItem(item, deleteQuestion(item.item_type)) },
    ]
  }

  function openItemMenu(event: MouseEvent, entry: FolderItem) {
    const details = entry.details as { id: number; task_list_id?: number | null; title: string }
    const items: MenuItem[] = []
    if (entry.item_type === 'note') {
      items.push({ label: 'Open Note', icon: 'note', action: () => openEntry(entry) })
      if (actions.openNoteDetails) {
        items.push({ label: 'Note Details', icon: 'info', action: () => actions.openNoteDetails?.(entry.item_id) })
      }
    } else if (
      entry.item_type === 'task' ||
      entry.item_type === 'task_list' ||
      (entry.item_type === 'file' && actions.openFileDetails) ||
      (entry.item_type === 'binder' && actions.openBinderDetails)
    ) {
      items.push({ label: 'Open / Details', icon: 'arrow-square-out', action: () => openEntry(entry) })
    }
    if (entry.item_type === 'task' && details.task_list_id == null && writer.value) {
      items.push({ label: 'Convert to Task List', icon: 'list-checks', action: () => void tasks.convertTaskToList(details) })
    }
    items.push(...shareEntries(entry.item_type, entry.item_id, entry.details))
    items.push({ label: 'Download JSON', icon: 'download-simple', action: () => exportItemJson(entry.item_type, details) })
    items.push(...writerEntries(entry))
    menu.open(event, items)
  }

  function openTaskMenu(event: MouseEvent, task: Task) {
    const item: MovableItem = { item_type: 'task', item_id: task.id, details: task }
    menu.open(event, [
      { label: 'Open / Details', icon: 'arrow-square-out', action: () => void tasks.openTaskDetails(task.id) },
      ...shareEntries('task', task.id, task),
      { label: 'Download JSON', icon: 'download-simple', action: () => exportItemJson('task', task) },
      ...writerEntries(item),
    ])
  }

  return { openItemMenu, openTaskMenu, openEntry, deleteQuestion }
}
