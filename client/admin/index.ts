// The admin area: the Settings tab, the plan usage box with the plan-limit window, and the
// admin panel (whose sidebar row only administrators see).
import { defineAsyncComponent } from 'vue'
import type { Shell } from '@core/shell'

const usageStore = async () => (await import('./stores/usage')).useUsageStore()

export function installAdmin(shell: Shell): void {
  shell.registerTabKind({
    type: 'settings',
    icon: 'gear',
    view: defineAsyncComponent(() => import('./views/SettingsView.vue')),
    route: { path: '/settings', name: 'dashboard-settings' },
    single: { title: 'Settings' },
    // The settings show the user's settings as the backend has them now.
    onActivate: (_tab, services) => services.refreshUser(),
  })
  shell.registerTabKind({
    type: 'admin_panel',
    icon: null,
    view: defineAsyncComponent(() => import('./views/AdminPanel.vue')),
    single: { title: 'Administration' },
  })
  shell.fillSlot('planUsage', defineAsyncComponent(() => import('./components/PlanUsage.vue')))
  shell.addOverlay(defineAsyncComponent(() => import('./components/LimitWindow.vue')))
  shell.onLimitExceeded((detail) => void usageStore().then((store) => store.showLimit(detail)))
}
