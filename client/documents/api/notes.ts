// Notes.
import { get, post, put, type CustomFields, type Note } from '@core/api'

export interface NoteBody {
  title: string
  content: string
  description: string | null
  custom_fields: CustomFields
}

export const note = (id: number) => get<Note>(`/api/notes/${id}`)
export const createNote = (folderId: number, title: string, description: string | null) =>
  post<{ note?: Note }>(`/api/folders/${folderId}/notes`, { title, description })
export const updateNote = (id: number, body: NoteBody) => put<{ note?: Note }>(`/api/notes/${id}`, body)
