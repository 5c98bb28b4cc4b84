// Folders and their item lists.
import { del, get, post, put, type Answer, type Folder, type FolderItem, type Schema } from '@core/api'
export { folderList } from '@core/api/workspace'

export const folder = (id: number) => get<Folder>(`/api/folders/${id}`)
export const createFolder = (body: Schema<'FolderDetails'>) =>
  post<Answer<'FolderAnswer'>>('/api/folders', body)
export const updateFolder = (id: number, body: Partial<Schema<'FolderDetails'>>) =>
  put<Answer<'FolderAnswer'>>(`/api/folders/${id}`, body)
export const deleteFolder = (id: number) => del<Schema<'Success'>>(`/api/folders/${id}`)
export const setDefaultFolder = (id: number) => post<Schema<'Success'>>(`/api/folders/${id}/default`)
export const folderItems = (id: number) => get<FolderItem[]>(`/api/folders/${id}/items`)
export const reorderFolderItems = (id: number, folderItemIds: number[]) =>
  post<Schema<'Success'>>(`/api/folders/${id}/items/reorder`, { items: folderItemIds })
