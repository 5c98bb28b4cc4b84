// The documents area: notes, files and binders, and the trash. Its views are not built yet: each
// tab kind shows the placeholder until its `view:` line names the real view.
import { loadTitle } from '@core/api'
import { tabPlaceholder, type Shell } from '@core/shell'
import { note } from './api/notes'

export function installDocuments(shell: Shell): void {
  shell.registerTabKind({
    type: 'note',
    icon: 'note',
    view: tabPlaceholder,
    route: { path: '/note/:id', name: 'dashboard-note' },
    record: {
      param: 'noteId',
      fallbackTitle: (id) => `Note #${id}`,
      routeTitle: (id) => loadTitle(note(id), (answer) => answer?.title, 'note'),
      link: {},
    },
  })
  shell.registerTabKind({
    type: 'trash',
    icon: 'trash',
    view: tabPlaceholder,
    route: { path: '/trash', name: 'dashboard-trash' },
    single: { title: 'Trash Bin' },
  })
}
