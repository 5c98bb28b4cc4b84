// The folders area: the folder tab kind, the workspace sidebar and the reload of the folder view.
// Only registrations here; every component and store is loaded when first shown.
import { defineAsyncComponent } from 'vue'
import type { Shell } from '@core/shell'

const stores = () => import('./stores/folders')
const lookups = async () => (await stores()).useFoldersStore()

export function installFolders(shell: Shell): void {
  shell.registerTabKind({
    type: 'folder',
    icon: 'folder',
    view: defineAsyncComponent(() => import('./views/FolderView.vue')),
    route: { path: '/folder/:id', name: 'dashboard-folder' },
    record: {
      param: 'folderId',
      fallbackTitle: (id) => `Folder #${id}`,
      routeTitle: async (id) => (await lookups()).folderTitle(id),
      link: { lookup: async (id) => (await lookups()).getFolder(id, true) },
    },
  })
  shell.fillSlot('sidebar', defineAsyncComponent(() => import('./components/FolderSidebar.vue')))
  // The items of the folder a change touched, else of the folder shown.
  shell.addReloader(async ({ folderId }) => {
    const store = (await stores()).useFoldersStore()
    const target = folderId ?? store.shownFolderId()
    if (target != null) await store.loadItems(target)
  })
}
