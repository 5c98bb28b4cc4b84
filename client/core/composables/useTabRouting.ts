// Routes and tabs follow each other: a workspace route opens its tab, and the active tab writes
// its route back. Activation hands the new tab to the subsystem that owns its view.
import { watch } from 'vue'
import { useRoute, useRouter } from 'vue-router'
import { useI18n } from 'vue-i18n'
import { useTabsStore, type Tab } from '@core/stores/tabs'
import { FIXED_TAB_ROUTES, parseRouteId, tabTypeInfo } from '@core/tabs/tabTypes'
import { workspaceHooks } from '@core/extensions'

export interface TabRoutingDeps {
  folderTitle: (id: number) => Promise<string | undefined>
  noteTitle: (id: number) => Promise<string | undefined>
  refreshUser: () => Promise<void>
}

export function useTabRouting(deps: TabRoutingDeps) {
  const route = useRoute()
  const router = useRouter()
  const tabs = useTabsStore()
  const { t } = useI18n()

  async function openTabForRoute() {
    const name = String(route.name ?? '')
    const fixed = FIXED_TAB_ROUTES[name]
    if (fixed) {
      const title = fixed.titleKey ? t(fixed.titleKey) || fixed.title : fixed.title
      tabs.openTab(fixed.type, title, fixed.type)
      return
    }
    if (name !== 'dashboard-folder' && name !== 'dashboard-note') return
    const id = parseRouteId(route.params.id)
    if (id === null) return
    if (name === 'dashboard-folder') {
      const title = (await deps.folderTitle(id)) || `Folder #${id}`
      tabs.openTab(`folder_${id}`, title, 'folder', { folderId: id })
    } else {
      const title = (await deps.noteTitle(id)) || `Note #${id}`
      tabs.openTab(`note_${id}`, title, 'note', { noteId: id })
    }
  }

  function writeRouteForTab(tab: Tab | null) {
    if (!tab) {
      if (route.name !== 'dashboard') void router.push({ name: 'dashboard' })
      return
    }
    const target = tabTypeInfo(tab.type).route
    if (!target) return
    if (tab.type === 'folder' || tab.type === 'note') {
      const id = String(tab.type === 'folder' ? tab.params.folderId : tab.params.noteId)
      if (route.name === target && String(route.params.id) === id) return
      void router.push({ name: target, params: { id } })
      return
    }
    if (route.name !== target) void router.push({ name: target })
  }

  async function activate(tab: Tab | null, previous: Tab | null) {
    if (previous?.type === 'note') {
      try {
        await workspaceHooks.saveNoteOfTab(previous)
      } catch (error) {
        console.error('Failed to save note:', error)
      }
    }
    workspaceHooks.onTabActivated(tab, previous)
    if (tab?.type === 'settings') await deps.refreshUser()
  }

  let previousTab: Tab | null = null

  // Registered before the route is first read, so a tab opened by the first route writes its route.
  watch(
    () => tabs.activeTabId,
    () => writeRouteForTab(tabs.activeTab),
  )

  watch(
    () => route.path,
    () => void openTabForRoute(),
    { immediate: true },
  )

  watch(
    () => tabs.activeTabId,
    () => {
      const tab = tabs.activeTab
      const previous = previousTab
      previousTab = tab
      void activate(tab, previous)
    },
    { immediate: true },
  )
}
