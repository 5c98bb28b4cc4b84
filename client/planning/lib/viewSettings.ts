// The all-tasks view settings kept in local storage, one key each. A missing or unknown stored
// value reads as the default.
import type { AllTasksSettings } from '../types'

export const SETTINGS_KEYS: { readonly [Field in keyof AllTasksSettings]: string } = {
  grouping: 'allTasksViewTab',
  status: 'allTasksFilterStatus',
  assignee: 'allTasksFilterAssignee',
  folderId: 'allTasksFilterFolderId',
  priority: 'allTasksFilterPriority',
  tag: 'allTasksFilterTag',
  sort: 'allTasksSortBy',
}

export const defaultSettings = (): AllTasksSettings => ({
  grouping: 'folder',
  status: 'active',
  assignee: 'all',
  folderId: null,
  priority: 'all',
  tag: 'all',
  sort: 'default',
})

const oneOf = <T extends string>(value: string | null, allowed: readonly T[], fallback: T): T =>
  allowed.includes(value as T) ? (value as T) : fallback

/** The folder filter as stored: a decimal id, or the text `null`. */
function readFolderId(value: string | null): number | null {
  if (value == null || !/^\d+$/.test(value)) return null
  return Number(value)
}

export function readSettings(storage: Pick<Storage, 'getItem'>): AllTasksSettings {
  const read = (field: keyof AllTasksSettings) => storage.getItem(SETTINGS_KEYS[field])
  const defaults = defaultSettings()
  return {
    grouping: oneOf(read('grouping'), ['folder', 'due_date', 'estimation'], defaults.grouping),
    status: oneOf(read('status'), ['active', 'completed', 'all'], defaults.status),
    assignee: oneOf(read('assignee'), ['all', 'me', 'unassigned'], defaults.assignee),
    folderId: readFolderId(read('folderId')),
    priority: read('priority') || defaults.priority,
    tag: read('tag') || defaults.tag,
    sort: oneOf(read('sort'), ['default', 'priority_asc', 'priority_desc'], defaults.sort),
  }
}

/** Writes the fields that differ from `previous` (all of them without one). */
export function writeSettings(
  storage: Pick<Storage, 'setItem'>,
  settings: AllTasksSettings,
  previous?: AllTasksSettings,
): void {
  for (const field of Object.keys(SETTINGS_KEYS) as (keyof AllTasksSettings)[]) {
    if (previous && previous[field] === settings[field]) continue
    const value = settings[field]
    storage.setItem(SETTINGS_KEYS[field], value == null ? 'null' : String(value))
  }
}
