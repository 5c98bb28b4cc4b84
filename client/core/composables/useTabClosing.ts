// Closing tabs lets the tab's kind finish first (the open note is saved), so no edit is lost.
import { useTabsStore, type Tab } from '@core/stores/tabs'
import { leaveTab } from './useTabRouting'

export function useTabClosing() {
  const tabs = useTabsStore()

  async function closeOne(tab: Tab) {
    await leaveTab(tab)
    tabs.closeTab(tab.id)
  }

  async function closeOthers(kept: Tab) {
    const active = tabs.activeTab
    if (active && !active.pinned && active.id !== kept.id) await leaveTab(active)
    tabs.closeOtherTabs(kept.id)
  }

  async function closeToRight(kept: Tab) {
    const active = tabs.activeTab
    const keptIndex = tabs.tabs.findIndex((tab) => tab.id === kept.id)
    const activeIndex = active ? tabs.tabs.findIndex((tab) => tab.id === active.id) : -1
    if (active && !active.pinned && activeIndex > keptIndex) await leaveTab(active)
    tabs.closeTabsToRight(kept.id)
  }

  return { closeOne, closeOthers, closeToRight }
}
