// Time entries, a folder's hour packs and time summary, and the daily summary.
import { del, get, post, type Schema } from '@core/api'
import type { DailySummary, FolderTimeSummary, TrackableType } from '../types'

export interface ManualEntryBody {
  trackable_type: TrackableType
  trackable_id: number
  /** "YYYY-MM-DDTHH:MM", local time as the input holds it. */
  start_time: string
  end_time: string
  description: string | null
}

export const createTimeEntry = (body: ManualEntryBody) => post<unknown>('/api/time-entries', body)
export const deleteTimeEntry = (id: number) => del<Schema<'Success'>>(`/api/time-entries/${id}`)
export const folderTimeSummary = (folderId: number) =>
  get<FolderTimeSummary>(`/api/folders/${folderId}/time-summary`)
export const addHourPack = (folderId: number, hours_purchased: number, notes: string | null) =>
  post<unknown>(`/api/folders/${folderId}/time-buckets`, { hours_purchased, notes })
export const dailySummary = () => get<DailySummary>('/api/time-entries/daily-summary')
