// The note being edited: the one of the active note tab, or the one whose details drawer is open.
// A note is saved when a writer presses Save or leaves its tab; an edit whose save failed is kept
// as a draft and comes back when the note is loaded again, so no edit is lost.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import { directCall, failureMessage, loadJson, sendChange, type Note } from '@core/api'
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { useTabsStore } from '@core/stores/tabs'
import { isWriterRole } from '@core/composables/useWriter'
import { fieldsFromRows, rowsFromFields, type FieldRow } from '@core/lib/customFields'
import { refreshWorkspaceViews } from '@core/shell'
import { createNote as createNoteRequest, note as noteRequest, updateNote } from '../api/notes'

interface Draft {
  title: string
  content: string
  description: string
  rows: FieldRow[]
}

export const useNotesStore = defineStore('notes', () => {
  const note = ref<Note | null>(null)
  const title = ref('')
  const content = ref('')
  const description = ref('')
  const rows = ref<FieldRow[]>([])
  const saving = ref(false)
  /** Bumped on every load, so an open editor takes the loaded text. */
  const loads = ref(0)
  const drafts = new Map<number, Draft>()

  const isWriter = () => isWriterRole(useAuthStore().user?.role)

  async function loadNote(id: number): Promise<boolean> {
    const record = await loadJson(noteRequest(id), 'note')
    if (!record) return false
    const draft = drafts.get(id)
    note.value = record
    title.value = draft?.title ?? record.title ?? ''
    content.value = draft?.content ?? record.content ?? ''
    description.value = draft?.description ?? record.description ?? ''
    rows.value = draft ? draft.rows.map((row) => ({ ...row })) : rowsFromFields(record.custom_fields ?? {})
    loads.value++
    return true
  }

  /** Sends the editing state of the loaded note. A failure keeps the edit and says so. */
  async function saveNote(): Promise<Note | null> {
    const id = note.value?.id
    if (id == null) return null
    const draft: Draft = {
      title: title.value,
      content: content.value,
      description: description.value,
      rows: rows.value.map((row) => ({ ...row })),
    }
    const trimmed = draft.title.trim()
    saving.value = true
    try {
      const response = await directCall(
        updateNote(id, {
          title: trimmed,
          content: draft.content,
          description: draft.description.trim() || null,
          custom_fields: fieldsFromRows(draft.rows),
        }),
      )
      if (!response.ok) throw new Error(await failureMessage(response, `status ${response.status}`))
      const answer = (await response.json()) as { note?: Note }
      drafts.delete(id)
      const tabs = useTabsStore()
      const tab = tabs.tabs.find((open) => open.id === `note_${id}`)
      if (!tab || tab.title !== trimmed) {
        tabs.renameTab(`note_${id}`, trimmed)
        window.dispatchEvent(new Event('refresh-folders'))
      }
      return answer.note ?? null
    } catch (error) {
      drafts.set(id, draft)
      console.error('Error saving note:', error)
      const reason = error instanceof Error ? error.message : String(error)
      void useDialogStore().alert(
        `The note "${trimmed || id}" was not saved (${reason}). Your edits are kept: open the note and press Save to try again.`,
      )
      return null
    } finally {
      saving.value = false
    }
  }

  /** Saves the note of a tab being left or closed, when it is the loaded one and the user writes. */
  async function saveOnLeave(noteId: number) {
    if (isWriter() && note.value?.id === noteId) await saveNote()
  }

  /** Creates a note in a folder; null (after an alert) when it failed. */
  async function createNote(folderId: number, newTitle: string, newDescription: string): Promise<Note | null> {
    const answer = await sendChange(
      createNoteRequest(folderId, newTitle.trim(), newDescription.trim() || null),
      'Failed to create note',
    )
    if (!answer?.note) return null
    await refreshWorkspaceViews(folderId)
    useTabsStore().openTab(`note_${answer.note.id}`, answer.note.title, 'note', { noteId: answer.note.id })
    return answer.note
  }

  /** The details drawer's fields become the editing state, which is saved with the current text. */
  async function saveDetails(fields: { title: string; description: string; rows: FieldRow[] }) {
    title.value = fields.title.trim()
    description.value = fields.description.trim()
    rows.value = fields.rows.map((row) => ({ ...row }))
    const saved = await saveNote()
    await refreshWorkspaceViews()
    return saved
  }

  return {
    note,
    title,
    content,
    description,
    rows,
    saving,
    loads,
    loadNote,
    saveNote,
    saveOnLeave,
    createNote,
    saveDetails,
  }
})
