// Per tab type: its icon, the route that shows it, and how routes and tabs map onto each other.
import type { TabType } from '@core/stores/tabs'

export interface TabTypeInfo {
  /** Phosphor icon name, or null for none. */
  icon: string | null
  /** The route that shows this tab, or null when the tab has no route of its own. */
  route: string | null
}

export const TAB_TYPES: Record<TabType, TabTypeInfo> = {
  all_tasks: { icon: 'house', route: 'dashboard-all-tasks' },
  settings: { icon: 'gear', route: 'dashboard-settings' },
  admin_panel: { icon: null, route: null },
  stats: { icon: null, route: 'dashboard-stats' },
  calendar: { icon: null, route: 'dashboard-calendar' },
  recipes: { icon: 'receipt', route: 'dashboard-recipes' },
  trash: { icon: 'trash', route: 'dashboard-trash' },
  folder: { icon: 'folder', route: 'dashboard-folder' },
  note: { icon: 'note', route: 'dashboard-note' },
}

export function tabTypeInfo(type: string): TabTypeInfo {
  return TAB_TYPES[type as TabType] ?? { icon: null, route: null }
}

/** Routes that open a fixed tab, with that tab's id/type and its title when opened from the route. */
export const FIXED_TAB_ROUTES: Record<string, { type: TabType; title: string; titleKey?: string }> = {
  dashboard: { type: 'all_tasks', title: 'All Tasks' },
  'dashboard-all-tasks': { type: 'all_tasks', title: 'All Tasks' },
  'dashboard-settings': { type: 'settings', title: 'Settings' },
  'dashboard-stats': { type: 'stats', title: 'Stats', titleKey: 'dashboard.stats' },
  'dashboard-calendar': { type: 'calendar', title: 'Calendar' },
  'dashboard-recipes': { type: 'recipes', title: 'Recipes' },
  'dashboard-trash': { type: 'trash', title: 'Trash Bin' },
}

/** The id of a route parameter as a non-zero integer, else null. */
export function parseRouteId(value: unknown): number | null {
  const text = Array.isArray(value) ? value[0] : value
  const id = Number.parseInt(String(text ?? ''), 10)
  return Number.isNaN(id) || id === 0 ? null : id
}
