// The admin area: settings, usage limits and the admin panel. Its views are not built yet: each
// tab kind shows the placeholder until its `view:` line names the real view.
import { tabPlaceholder, type Shell } from '@core/shell'

export function installAdmin(shell: Shell): void {
  shell.registerTabKind({
    type: 'settings',
    icon: 'gear',
    view: tabPlaceholder,
    route: { path: '/settings', name: 'dashboard-settings' },
    single: { title: 'Settings' },
    // The settings show the user's settings as the backend has them now.
    onActivate: (_tab, services) => services.refreshUser(),
  })
  shell.registerTabKind({
    type: 'admin_panel',
    icon: null,
    view: tabPlaceholder,
    single: { title: 'Administration' },
  })
}
