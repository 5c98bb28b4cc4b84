// Routes and tabs follow each other: a workspace route opens its tab, and the active tab writes
// its route back. Activation hands the new tab to the area that owns its view. Which route opens
// which tab is told by the tab kinds registered with the shell.
import { watch } from 'vue'
import { useRoute, useRouter } from 'vue-router'
import { useI18n } from 'vue-i18n'
import { useTabsStore, type Tab } from '@core/stores/tabs'
import { shell, type ShellServices, type TabKind } from '@core/shell'

/** The id of a route parameter as a non-zero integer, else null. */
export function parseRouteId(value: unknown): number | null {
  const text = Array.isArray(value) ? value[0] : value
  const id = Number.parseInt(String(text ?? ''), 10)
  return Number.isNaN(id) || id === 0 ? null : id
}

/** Runs the kind's work before its tab is closed or left; a failure is logged. */
export async function leaveTab(tab: Tab): Promise<void> {
  const leave = shell.tabKind(tab.type)?.beforeLeave
  if (!leave) return
  try {
    await leave(tab)
  } catch (error) {
    console.error(`Failed to save ${tab.type}:`, error)
  }
}

export function useTabRouting(services: ShellServices) {
  const route = useRoute()
  const router = useRouter()
  const tabs = useTabsStore()
  const { t } = useI18n()

  async function openTabForRoute() {
    const name = String(route.name ?? '')
    const kind = name === 'dashboard' ? shell.homeTabKind() : shell.tabKindOfRoute(name)
    if (!kind) return
    if (kind.single) {
      const { title, titleKey } = kind.single
      tabs.openTab(kind.type, titleKey ? t(titleKey) || title : title, kind.type)
      return
    }
    const record = kind.record!
    const id = parseRouteId(route.params.id)
    if (id === null) return
    const title = (await record.routeTitle?.(id)) || record.fallbackTitle(id)
    tabs.openTab(`${kind.type}_${id}`, title, kind.type, { [record.param]: id })
  }

  function writeRouteForTab(tab: Tab | null) {
    if (!tab) {
      if (route.name !== 'dashboard') void router.push({ name: 'dashboard' })
      return
    }
    const kind: TabKind | undefined = shell.tabKind(tab.type)
    const target = kind?.route?.name
    if (!target) return
    if (kind.record) {
      const id = String(tab.params[kind.record.param])
      if (route.name === target && String(route.params.id) === id) return
      void router.push({ name: target, params: { id } })
      return
    }
    if (route.name !== target) void router.push({ name: target })
  }

  async function activate(tab: Tab | null, previous: Tab | null) {
    if (previous) await leaveTab(previous)
    shell.tabActivated(tab, previous)
    if (tab) await shell.tabKind(tab.type)?.onActivate?.(tab, services)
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
