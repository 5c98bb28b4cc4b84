// Run after every change made in a workspace view: the folder view's items, the all-tasks list
// when shown, the shares list, and the calendar.
import { useTabsStore } from '@core/stores/tabs'
import { useFoldersStore } from '../stores/folders'
import { workspaceReloaders } from '../extensions'

/** The folder of the active tab when it is a folder tab. */
export function shownFolderId(): number | null {
  const tab = useTabsStore().activeTab
  if (tab?.type !== 'folder') return null
  const id = Number(tab.params.folderId)
  return Number.isFinite(id) && id !== 0 ? id : null
}

export async function refreshWorkspaceViews(folderId?: number | null): Promise<void> {
  const target = folderId ?? shownFolderId()
  const jobs: Promise<unknown>[] = []
  if (target != null) jobs.push(useFoldersStore().loadItems(target))
  if (useTabsStore().activeTab?.type === 'all_tasks' && workspaceReloaders.allTasks) {
    jobs.push(Promise.resolve(workspaceReloaders.allTasks()))
  }
  if (workspaceReloaders.shares) jobs.push(Promise.resolve(workspaceReloaders.shares()))
  window.dispatchEvent(new Event('refresh-calendar'))
  await Promise.all(jobs)
}
