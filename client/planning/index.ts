// The planning area: all tasks and the wizard, the calendar, the statistics.
import { defineAsyncComponent } from 'vue'
import type { Shell } from '@core/shell'
import en from './i18n/en'
import it from './i18n/it'

export function installPlanning(shell: Shell): void {
  shell.addCatalogs({ en, it })
  shell.registerTabKind({
    type: 'all_tasks',
    icon: 'house',
    view: defineAsyncComponent(() => import('./views/AllTasksView.vue')),
    route: { path: '/all-tasks', name: 'dashboard-all-tasks' },
    home: true,
    single: { title: 'All Tasks', linkTitleKey: 'dashboard.all_tasks' },
  })
  shell.registerTabKind({
    type: 'stats',
    icon: null,
    view: defineAsyncComponent(() => import('./views/StatsView.vue')),
    route: { path: '/stats', name: 'dashboard-stats' },
    single: { title: 'Stats', titleKey: 'dashboard.stats' },
  })
  shell.registerTabKind({
    type: 'calendar',
    icon: null,
    view: defineAsyncComponent(() => import('./views/CalendarView.vue')),
    route: { path: '/calendar', name: 'dashboard-calendar' },
    single: { title: 'Calendar' },
  })
  // The all-tasks list reloads after any change while its tab is the active one.
  shell.addReloader(async () => (await import('./stores/allTasks')).useAllTasksStore().reloadIfShown())
  // The calendar reloads its month on this event after any change.
  shell.addReloader(() => window.dispatchEvent(new Event('refresh-calendar')))
}
