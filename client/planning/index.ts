// The planning area: all tasks and the wizard, the calendar, the statistics. Its views are not
// built yet: each tab kind shows the placeholder until its `view:` line names the real view.
import { tabPlaceholder, type Shell } from '@core/shell'

export function installPlanning(shell: Shell): void {
  shell.registerTabKind({
    type: 'all_tasks',
    icon: 'house',
    view: tabPlaceholder,
    route: { path: '/all-tasks', name: 'dashboard-all-tasks' },
    home: true,
    single: { title: 'All Tasks', linkTitleKey: 'dashboard.all_tasks' },
  })
  shell.registerTabKind({
    type: 'stats',
    icon: null,
    view: tabPlaceholder,
    route: { path: '/stats', name: 'dashboard-stats' },
    single: { title: 'Stats', titleKey: 'dashboard.stats' },
  })
  shell.registerTabKind({
    type: 'calendar',
    icon: null,
    view: tabPlaceholder,
    route: { path: '/calendar', name: 'dashboard-calendar' },
    single: { title: 'Calendar' },
  })
  // The calendar reloads its month on this event after any change.
  shell.addReloader(() => window.dispatchEvent(new Event('refresh-calendar')))
}
