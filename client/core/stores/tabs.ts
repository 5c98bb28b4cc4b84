// The workspace's open tabs, in display order, and the active one; kept in local storage so a
// restart shows the same tabs.
import { defineStore } from 'pinia'
import { computed, ref } from 'vue'

export type TabParams = Record<string, unknown>

export interface Tab {
  id: string
  title: string
  /** The tab kind, as registered with the shell (`folder`, `settings`, ...). */
  type: string
  params: TabParams
  pinned: boolean
}

const TABS_KEY = 'tabs'
const ACTIVE_KEY = 'activeTabId'

function readStoredTabs(): Tab[] {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(TABS_KEY) ?? '[]')
    if (!Array.isArray(parsed)) return []
    return parsed.filter((tab): tab is Tab => !!tab && typeof tab === 'object' && typeof tab.id === 'string')
  } catch {
    return []
  }
}

export const useTabsStore = defineStore('tabs', () => {
  const tabs = ref<Tab[]>(readStoredTabs())
  const activeTabId = ref<string | null>(localStorage.getItem(ACTIVE_KEY))

  const activeTab = computed(() => tabs.value.find((tab) => tab.id === activeTabId.value) ?? null)

  function persistList() {
    localStorage.setItem(TABS_KEY, JSON.stringify(tabs.value))
  }

  function persistBoth() {
    if (tabs.value.length === 0) {
      localStorage.removeItem(TABS_KEY)
      localStorage.removeItem(ACTIVE_KEY)
      return
    }
    persistList()
    if (activeTabId.value === null) localStorage.removeItem(ACTIVE_KEY)
    else localStorage.setItem(ACTIVE_KEY, activeTabId.value)
  }

  const find = (id: string) => tabs.value.find((tab) => tab.id === id)

  function openTab(id: string, title: string, type: string, params: TabParams = {}) {
    if (!find(id)) {
      tabs.value.push({ id, title, type, params, pinned: false })
      persistList()
    }
    activeTabId.value = id
    localStorage.setItem(ACTIVE_KEY, id)
  }

  function togglePinTab(id: string) {
    const tab = find(id)
    if (!tab) return
    tab.pinned = !tab.pinned
    persistList()
  }

  function closeTab(id: string) {
    const index = tabs.value.findIndex((tab) => tab.id === id)
    if (index === -1 || tabs.value[index].pinned) return
    tabs.value.splice(index, 1)
    if (activeTabId.value === id) {
      activeTabId.value = tabs.value[Math.max(0, index - 1)]?.id ?? null
    }
    persistBoth()
  }

  function keepActiveOr(fallback: string | null) {
    if (activeTabId.value !== null && find(activeTabId.value)) return
    activeTabId.value = fallback
  }

  function closeOtherTabs(id: string) {
    tabs.value = tabs.value.filter((tab) => tab.id === id || tab.pinned)
    keepActiveOr(find(id) ? id : (tabs.value[0]?.id ?? null))
    persistBoth()
  }

  function closeTabsToRight(id: string) {
    const index = tabs.value.findIndex((tab) => tab.id === id)
    if (index === -1) return
    tabs.value = tabs.value.filter((tab, position) => position <= index || tab.pinned)
    keepActiveOr(id)
    persistBoth()
  }

  function renameTab(id: string, title: string) {
    const tab = find(id)
    if (!tab) return
    tab.title = title
    persistList()
  }

  function updateTabParams(id: string, params: TabParams) {
    const tab = find(id)
    if (!tab) return
    tab.params = { ...tab.params, ...params }
    persistList()
  }

  function reorderTabs(list: Tab[]) {
    tabs.value = [...list]
    persistList()
  }

  function clearTabs() {
    tabs.value = []
    activeTabId.value = null
    localStorage.removeItem(TABS_KEY)
    localStorage.removeItem(ACTIVE_KEY)
  }

  return {
    tabs,
    activeTabId,
    activeTab,
    openTab,
    togglePinTab,
    closeTab,
    closeOtherTabs,
    closeTabsToRight,
    renameTab,
    updateTabParams,
    reorderTabs,
    clearTabs,
  }
})
