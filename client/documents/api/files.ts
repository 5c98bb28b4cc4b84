// Files (placeholders that take one document) and binders (any number of documents).
import { del, get, getApiBaseUrl, post, put, type Binder, type CustomFields, type FileRecord } from '@core/api'

export interface DocumentBody {
  title: string
  description: string | null
  custom_fields: CustomFields
}

export const file = (id: number) => get<FileRecord>(`/api/files/${id}`)
export const createFile = (folderId: number, title: string, description: string) =>
  post<{ file?: FileRecord }>(`/api/folders/${folderId}/files`, { title, description })
export const updateFile = (id: number, body: DocumentBody) => put<{ file?: FileRecord }>(`/api/files/${id}`, body)
export const clearFile = (id: number) => del<{ file?: FileRecord }>(`/api/files/${id}/clear`)
export const deleteFile = (id: number) => del<unknown>(`/api/files/${id}`)

export const binder = (id: number) => get<Binder>(`/api/binders/${id}`)
export const createBinder = (folderId: number, title: string, description: string) =>
  post<{ binder?: Binder }>(`/api/folders/${folderId}/binders`, { title, description, custom_fields: null })
export const updateBinder = (id: number, body: DocumentBody) => put<{ binder?: Binder }>(`/api/binders/${id}`, body)
export const deleteBinder = (id: number) => del<unknown>(`/api/binders/${id}`)

/** Where a document is uploaded: into a placeholder, or added to a binder. */
export const uploadPath = (target: 'file' | 'binder', id: number) =>
  target === 'file' ? `${getApiBaseUrl()}/api/files/${id}/upload` : `${getApiBaseUrl()}/api/binders/${id}/upload`

/** The address that serves a document (links, images and frames open it, so the token rides along). */
export const documentAddress = (id: number, token: string, preview = false) =>
  `${getApiBaseUrl()}/api/files/${id}/download?${preview ? 'preview=1&' : ''}token=${encodeURIComponent(token)}`
