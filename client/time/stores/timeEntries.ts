// Time entries and hour packs as the drawers edit them, the folder time summary they show, and
// the daily summary that the calendar and the statistics read.
import { defineStore } from 'pinia'
import { directCall, request, sendChange } from '@core/api'
import { useDialogStore } from '@core/stores/dialog'
import * as endpoints from '../api/timeEntries'
import { manualLogProblem, parseHours, trimmedOrNull } from '../lib/entryForms'
import type { DailySummary, FolderTimeSummary, TrackableType } from '../types'

export const useTimeEntriesStore = defineStore('timeEntries', () => {
  const dialog = useDialogStore()

  /** The folder's summary; null when the answer is not a success (the caller keeps what it had). */
  async function loadFolderSummary(folderId: number): Promise<FolderTimeSummary | null> {
    try {
      const response = await directCall(endpoints.folderTimeSummary(folderId))
      return response.ok ? ((await response.json()) as FolderTimeSummary) : null
    } catch (error) {
      console.error('Failed to fetch folder time summary:', error)
      return null
    }
  }

  /** Logs a session by hand; a missing time or an end not after the start is refused first. */
  async function logManualTime(
    type: TrackableType,
    id: number,
    start: string,
    end: string,
    description: string,
  ): Promise<boolean> {
    const problem = manualLogProblem(start, end)
    if (problem) {
      void dialog.alert(problem)
      return false
    }
    const body = {
      trackable_type: type,
      trackable_id: id,
      start_time: start,
      end_time: end,
      description: trimmedOrNull(description),
    }
    return (await sendChange(endpoints.createTimeEntry(body), 'Failed to log manual time')) !== null
  }

  async function addHourPack(folderId: number, hoursText: string | number, notes: string): Promise<boolean> {
    const hours = parseHours(hoursText)
    if (hours === null) {
      void dialog.alert('Please enter a valid number of hours.')
      return false
    }
    return (
      (await sendChange(
        endpoints.addHourPack(folderId, hours, trimmedOrNull(notes)),
        'Failed to add hour pack',
      )) !== null
    )
  }

  /** Deletes an entry after the question is confirmed. */
  async function deleteTimeEntry(entryId: number, question: string): Promise<boolean> {
    if (!(await dialog.confirm(question))) return false
    return (await sendChange(endpoints.deleteTimeEntry(entryId), 'Failed to delete time entry')) !== null
  }

  /**
   * Seconds tracked per calendar day ("YYYY-MM-DD"); a day that is not a key counts as 0. Null when
   * it cannot be loaded (logged), so the reader keeps the summary it shows.
   */
  async function fetchDailySummary(): Promise<DailySummary | null> {
    try {
      const summary = await request(endpoints.dailySummary())
      return summary && typeof summary === 'object' ? summary : {}
    } catch (error) {
      console.error('Failed to fetch daily summary:', error)
      return null
    }
  }

  return { loadFolderSummary, logManualTime, addHourPack, deleteTimeEntry, fetchDailySummary }
})
