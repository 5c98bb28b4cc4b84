// The folders area: the folder tab kind, the workspace sidebar and the reload of the folder view.
// Only registrations here; every component and store is loaded when first needed.
import { defineAsyncComponent } from 'vue'
import { loadTitle } from '@core/api'
import type { Shell } from '@core/shell'
import { folderList } from './api/folders'

const stores = () => import('./stores/folders')

export function installFolders(shell: Shell): void {
  shell.registerTabKind({
    type: 'folder',
    icon: 'folder',
    view: defineAsyncComponent(() => import('./views/FolderView.vue')),
    route: { path: '/folder/:id', name: 'dashboard-folder' },
    record: {
      param: 'folderId',
      fallbackTitle: (id) => `Folder #${id}`,
      // From the folder list, as the sidebar has it.
      routeTitle: (id) =>
        loadTitle(
          folderList(),
          (list) => (Array.isArray(list) ? list.find((f) => Number(f.id) === id)?.title : undefined),
          'folder',
        ),
      link: { lookup: async (id) => (await stores()).useFoldersStore().getFolder(id, true) },
    },
  })
  shell.fillSlot(
    'sidebar',
    defineAsyncComponent(() => import('./components/FolderSidebar.vue')),
  )
  // The items of the folder a change touched, else of the folder shown.
  shell.addReloader(async ({ folderId }) => {
    const store = (await stores()).useFoldersStore()
    const target = folderId ?? store.shownFolderId()
    if (target != null) await store.loadItems(target)
  })
}
