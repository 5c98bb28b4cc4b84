// The view of each tab type. Every view receives the prop `tab` (the tab record, declare it) and
// reads shared workspace data with useWorkspace(). A subsystem plugs its view in by changing its
// line here.
import { defineAsyncComponent, type Component } from 'vue'
import type { TabType } from '@core/stores/tabs'

const placeholder = () => import('@core/views/placeholders/TabPlaceholder.vue')

export const tabViews: Record<TabType, Component> = {
  all_tasks: defineAsyncComponent(placeholder),
  settings: defineAsyncComponent(placeholder),
  admin_panel: defineAsyncComponent(placeholder),
  stats: defineAsyncComponent(placeholder),
  calendar: defineAsyncComponent(placeholder),
  recipes: defineAsyncComponent(placeholder),
  trash: defineAsyncComponent(placeholder),
  folder: defineAsyncComponent(() => import('@workspace/views/FolderView.vue')),
  note: defineAsyncComponent(placeholder),
}

export function tabView(type: string): Component | null {
  return tabViews[type as TabType] ?? null
}
