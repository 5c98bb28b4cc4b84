// Records of the planning area and its view types.
import type { Schema, Task } from '@core/api'

/** A task of the all-tasks list: the task with its folder and the title of its list. */
export type AllTask = Task & { folder: Schema<'FolderRef'> | null; task_list_title: string | null }

export type Grouping = 'folder' | 'due_date' | 'estimation'
export type StatusFilter = 'active' | 'completed' | 'all'
export type AssigneeFilter = 'all' | 'me' | 'unassigned'
export type SortOrder = 'default' | 'priority_asc' | 'priority_desc'

/** The stored settings of the all-tasks view. */
export interface AllTasksSettings {
  grouping: Grouping
  status: StatusFilter
  assignee: AssigneeFilter
  /** The folder filter; null shows every folder. */
  folderId: number | null
  /** `all` or a priority id. */
  priority: string
  /** `all` or a tag name. */
  tag: string
  sort: SortOrder
}

/** One row of the add wizard; dates are `YYYY-MM-DD` or empty. */
export interface WizardRow {
  title: string
  assigned_to: number | null
  estimated_minutes: number | string
  planned_date: string
  due_date: string
}

export interface ScheduleSettings {
  /** The first day, `YYYY-MM-DD`; empty schedules nothing. */
  startDate: string
  /** Hours per day; empty or zero counts as 8. */
  capacityHours: number | string | null
  skipWeekends: boolean
}
