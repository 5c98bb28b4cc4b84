// Notes.
import { get, type Note } from '@core/api'

export const note = (id: number) => get<Note>(`/api/notes/${id}`)
