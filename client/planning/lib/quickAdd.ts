// What the quick-add bar and the add wizard send.
import { splitTitles } from '@tasks/lib/quickAdd'
import { wholeMinutes } from './scheduling'
import type { WizardRow } from '../types'

/** The name of the list that gathers the new tasks: null without the aggregate box. */
export function gatheringListTitle(aggregate: boolean, name: string): string | null {
  if (!aggregate) return null
  return name.trim() || 'Bulk Tasks'
}

/** One wizard row per non-empty line: the user's own, an hour each, without dates. */
export function wizardRows(text: string, userId: number | null): WizardRow[] {
  return splitTitles(text).map((title) => ({ title, assigned_to: userId, estimated_minutes: 60, planned_date: '', due_date: '' }))
}

export interface WizardTask {
  title: string
  estimated_minutes: number
  planned_date: string | null
  due_date: string | null
  assigned_to: number | null
}

/** The tasks of the wizard's rows as sent; rows without a title are left out. */
export function wizardTasks(rows: readonly WizardRow[]): WizardTask[] {
  return rows
    .map((row) => ({
      title: row.title.trim(),
      estimated_minutes: wholeMinutes(row.estimated_minutes),
      planned_date: row.planned_date || null,
      due_date: row.due_date || null,
      assigned_to: row.assigned_to ?? null,
    }))
    .filter((task) => task.title !== '')
}
