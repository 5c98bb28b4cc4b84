// The documents area: note tabs, the trash tab, and the drawers of notes, files and binders.
// Only registrations here; every component and store is loaded when first shown.
import { defineAsyncComponent } from 'vue'
import { loadTitle } from '@core/api'
import type { Shell } from '@core/shell'
import { note } from './api/notes'

const notes = () => import('./stores/notes')
const drawers = async () => (await import('./stores/drawers')).useDocumentDrawersStore()
const files = async () => (await import('./stores/files')).useFilesStore()
const idOf = (record: object) => Number((record as { id?: unknown }).id)

export function installDocuments(shell: Shell): void {
  shell.registerTabKind({
    type: 'note',
    icon: 'note',
    view: defineAsyncComponent(() => import('./views/NoteView.vue')),
    route: { path: '/note/:id', name: 'dashboard-note' },
    record: {
      param: 'noteId',
      fallbackTitle: (id) => `Note #${id}`,
      routeTitle: (id) => loadTitle(note(id), (answer) => answer?.title, 'note'),
      link: {},
    },
    // The note left behind is saved before the next tab's note is loaded.
    beforeLeave: async (tab) => (await notes()).useNotesStore().saveOnLeave(Number(tab.params.noteId)),
    onActivate: async (tab) => {
      await (await notes()).useNotesStore().loadNote(Number(tab.params.noteId))
    },
  })
  shell.registerTabKind({
    type: 'trash',
    icon: 'trash',
    view: defineAsyncComponent(() => import('./views/TrashView.vue')),
    route: { path: '/trash', name: 'dashboard-trash' },
    single: { title: 'Trash Bin' },
    onActivate: async () => (await import('./stores/trash')).useTrashStore().loadTrash(),
  })
  shell.addOverlay(defineAsyncComponent(() => import('./components/DocumentDrawers.vue')))
  shell.addItemActions({
    createNote: (folderId) => void drawers().then((store) => store.openCreate('note', folderId)),
    openNoteDetails: (noteId) => void drawers().then((store) => store.openNoteDetails(noteId)),
    createFile: (folderId) => void drawers().then((store) => store.openCreate('file', folderId)),
    createBinder: (folderId) => void drawers().then((store) => store.openCreate('binder', folderId)),
    openFileDetails: (record) => void files().then((store) => store.openFileDetails(idOf(record))),
    openBinderDetails: (record) => void files().then((store) => store.openBinderDetails(idOf(record))),
    deleteFile: async (id) => (await files()).deleteFile(id),
    deleteBinder: async (id) => (await files()).deleteBinder(id),
  })
  shell.fillSlot('cardExtras', defineAsyncComponent(() => import('./components/DocumentCardExtras.vue')))
}
