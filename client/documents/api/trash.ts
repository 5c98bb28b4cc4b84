// The trash: one list, restore and purge per kind of record.
import { del, get, post } from '@core/api'

export type TrashKind = 'folder' | 'note' | 'task' | 'task_list'

export interface TrashEntry {
  id: number
  title: string
}

const base: Record<TrashKind, string> = {
  folder: '/api/folders/trash',
  note: '/api/notes/trash',
  task: '/api/tasks/trash',
  task_list: '/api/task-lists/trash',
}

export const trashList = (kind: TrashKind) => get<TrashEntry[]>(base[kind])
export const restoreFromTrash = (kind: TrashKind, id: number) => post<unknown>(`${base[kind]}/restore/${id}`)
export const emptyTrashOf = (kind: TrashKind) => del<unknown>(`${base[kind]}/empty`)
