// Which of the documents' drawers is open, and for what; mounted once (DocumentDrawers.vue).
import { defineStore } from 'pinia'
import { ref } from 'vue'
import { useNotesStore } from './notes'

export type CreateKind = 'note' | 'file' | 'binder'

export const useDocumentDrawersStore = defineStore('documentDrawers', () => {
  /** The creation drawer shown, and the folder it creates in. */
  const creating = ref<{ kind: CreateKind; folderId: number } | null>(null)
  const noteDetailsOpen = ref(false)

  function openCreate(kind: CreateKind, folderId: number) {
    creating.value = { kind, folderId }
  }

  /** The details of a note: loaded first when it is not the loaded one. */
  async function openNoteDetails(noteId?: number) {
    const notes = useNotesStore()
    if (noteId != null && !(await notes.loadNote(noteId))) return
    if (notes.note) noteDetailsOpen.value = true
  }

  return { creating, noteDetailsOpen, openCreate, openNoteDetails }
})
