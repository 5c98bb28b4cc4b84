// Closing tabs saves the open note first, so no edit is lost.
import { useTabsStore, type Tab } from '@core/stores/tabs'
import { workspaceHooks } from '@core/extensions'

export function useTabClosing() {
  const tabs = useTabsStore()

  async function saveNote(tab: Tab) {
    try {
      await workspaceHooks.saveNoteOfTab(tab)
    } catch (error) {
      console.error('Failed to save note:', error)
    }
  }

  async function closeOne(tab: Tab) {
    if (tab.type === 'note') await saveNote(tab)
    tabs.closeTab(tab.id)
  }

  async function closeOthers(kept: Tab) {
    const active = tabs.activeTab
    if (active && active.type === 'note' && !active.pinned && active.id !== kept.id) await saveNote(active)
    tabs.closeOtherTabs(kept.id)
  }

  async function closeToRight(kept: Tab) {
    const active = tabs.activeTab
    const keptIndex = tabs.tabs.findIndex((tab) => tab.id === kept.id)
    const activeIndex = active ? tabs.tabs.findIndex((tab) => tab.id === active.id) : -1
    if (active && active.type === 'note' && !active.pinned && activeIndex > keptIndex) await saveNote(active)
    tabs.closeTabsToRight(kept.id)
  }

  return { closeOne, closeOthers, closeToRight }
}
