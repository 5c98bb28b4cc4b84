// Files and binders: their requests, the uploads in flight (with progress and cancel), and the
// details drawers and the preview window that show them.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import { directCall, LIMIT_EXCEEDED_EVENT, sendChange, type Binder, type FileRecord } from '@core/api'
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { refreshWorkspaceViews } from '@core/shell'
import { fieldsFromRows, type FieldRow } from '@core/lib/customFields'
import * as requests from '../api/files'
import { sendDocument } from '../api/upload'
import { exceedsUploadLimit } from '../lib/files'

export type UploadTarget = 'file' | 'binder'

export interface Upload {
  key: number
  target: UploadTarget
  targetId: number
  name: string
  loaded: number
  total: number
  cancel: () => void
}

export const useFilesStore = defineStore('files', () => {
  const uploads = ref<Upload[]>([])
  /** The record of the open file drawer, and the binder of the open binder drawer. */
  const fileShown = ref<FileRecord | null>(null)
  const binderShown = ref<Binder | null>(null)
  const previewed = ref<FileRecord | null>(null)
  let nextKey = 1

  const alert = (text: string) => void useDialogStore().alert(text)
  const token = () => useAuthStore().token ?? ''
  const address = (id: number, preview = false) => requests.documentAddress(id, token(), preview)

  async function createFilePlaceholder(folderId: number, title: string, description: string) {
    const answer = await sendChange(requests.createFile(folderId, title.trim(), description.trim()), 'Failed to create file')
    if (answer?.file) await refreshWorkspaceViews(folderId)
    return answer?.file ?? null
  }

  async function createBinder(folderId: number, title: string, description: string) {
    const answer = await sendChange(requests.createBinder(folderId, title.trim(), description.trim()), 'Failed to create binder')
    if (answer?.binder) await refreshWorkspaceViews(folderId)
    return answer?.binder ?? null
  }

  const body = (fields: { title: string; description: string; rows: FieldRow[] }) => ({
    title: fields.title.trim(),
    description: fields.description.trim() || null,
    custom_fields: fieldsFromRows(fields.rows),
  })

  async function saveFileDetails(id: number, fields: { title: string; description: string; rows: FieldRow[] }) {
    const answer = await sendChange(requests.updateFile(id, body(fields)), 'Failed to save file')
    if (answer?.file) await refreshWorkspaceViews()
    return answer?.file ?? null
  }

  async function saveBinderDetails(id: number, fields: { title: string; description: string; rows: FieldRow[] }) {
    const answer = await sendChange(requests.updateBinder(id, body(fields)), 'Failed to save binder')
    if (answer?.binder) await refreshWorkspaceViews()
    return answer?.binder ?? null
  }

  async function openFileDetails(id: number) {
    try {
      const response = await directCall(requests.file(id))
      if (response.ok) fileShown.value = (await response.json()) as FileRecord
    } catch (error) {
      console.error('Failed to load file details:', error)
    }
  }

  async function fetchBinder(id: number): Promise<Binder | null> {
    try {
      const response = await directCall(requests.binder(id))
      return response.ok ? ((await response.json()) as Binder) : null
    } catch (error) {
      console.error('Failed to load binder:', error)
      return null
    }
  }

  async function openBinderDetails(id: number) {
    const loaded = await fetchBinder(id)
    if (loaded) binderShown.value = loaded
  }

  /** Sends one document with its progress shown; null after a refusal, a failure or a cancel. */
  async function upload(target: UploadTarget, targetId: number, document: File): Promise<FileRecord | null> {
    const key = nextKey++
    const running = sendDocument(requests.uploadPath(target, targetId), token(), document, (loaded, total) => {
      const entry = uploads.value.find((item) => item.key === key)
      if (entry) Object.assign(entry, { loaded, total })
    })
    uploads.value.push({ key, target, targetId, name: document.name, loaded: 0, total: document.size, cancel: running.cancel })
    const answer = await running.done
    uploads.value = uploads.value.filter((item) => item.key !== key)
    if (answer.status >= 200 && answer.status < 300) return (answer.body?.file as FileRecord | undefined) ?? null
    if (answer.status === 0) return null
    if (answer.status === 401) {
      alert('Your session has ended. Please sign in again.')
      return null
    }
    if (answer.status === 403 && answer.body?.error === 'limit_exceeded') {
      window.dispatchEvent(new CustomEvent(LIMIT_EXCEEDED_EVENT, { detail: answer.body }))
      return null
    }
    alert(answer.body?.error || `Failed to upload "${document.name}"`)
    return null
  }

  async function uploadPlaceholderFile(fileId: number, documents: File[]) {
    const document = documents[0]
    if (!document) return
    if (exceedsUploadLimit(document)) {
      alert('File size exceeds the 20MB limit.')
      return
    }
    const record = await upload('file', fileId, document)
    if (!record) return
    if (fileShown.value?.id === fileId) fileShown.value = record
    await refreshWorkspaceViews()
  }

  /** Documents go one after another; one over the limit is skipped with a message. */
  async function uploadToBinder(binderId: number, documents: File[]) {
    if (documents.length === 0) return
    for (const document of documents) {
      if (exceedsUploadLimit(document)) {
        alert(`File "${document.name}" exceeds the 20MB limit.`)
        continue
      }
      await upload('binder', binderId, document)
    }
    if (binderShown.value?.id === binderId) binderShown.value = (await fetchBinder(binderId)) ?? binderShown.value
    await refreshWorkspaceViews()
  }

  async function clearPlaceholderFile(fileId: number, question: string) {
    if (!(await useDialogStore().confirm(question))) return
    const answer = await sendChange(requests.clearFile(fileId), 'Failed to clear file')
    if (!answer?.file) return
    if (fileShown.value?.id === fileId) fileShown.value = answer.file
    await refreshWorkspaceViews()
  }

  async function deleteFile(id: number) {
    return (await sendChange(requests.deleteFile(id), 'Failed to delete file')) !== null
  }

  async function deleteBinder(id: number) {
    return (await sendChange(requests.deleteBinder(id), 'Failed to delete binder')) !== null
  }

  async function deleteBinderFile(fileId: number, question: string) {
    if (!(await useDialogStore().confirm(question))) return
    if (!(await deleteFile(fileId))) return
    const shown = binderShown.value
    if (shown) binderShown.value = (await fetchBinder(shown.id)) ?? shown
    await refreshWorkspaceViews()
  }

  return {
    uploads,
    fileShown,
    binderShown,
    previewed,
    address,
    createFilePlaceholder,
    createBinder,
    saveFileDetails,
    saveBinderDetails,
    openFileDetails,
    openBinderDetails,
    fetchBinder,
    uploadPlaceholderFile,
    uploadToBinder,
    clearPlaceholderFile,
    deleteFile,
    deleteBinder,
    deleteBinderFile,
  }
})
