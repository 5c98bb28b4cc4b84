// The user's priorities, held as JSON in the `custom_priorities` setting.
import type { Priority } from '../types'

export const DEFAULT_PRIORITIES: readonly Priority[] = [
  { id: 'low', name: 'Bassa', color: '#8a8a8a', order: 1 },
  { id: 'medium', name: 'Media', color: '#f59e0b', order: 2 },
  { id: 'high', name: 'Alta', color: '#da1e28', order: 3 },
]

/** The priority list and whether the defaults must be stored (missing or empty setting only). */
export function parsePriorities(value: string | null | undefined): { list: Priority[]; storeDefaults: boolean } {
  const defaults = DEFAULT_PRIORITIES.map((priority) => ({ ...priority }))
  if (value == null || value.trim() === '') return { list: defaults, storeDefaults: true }
  try {
    const parsed: unknown = JSON.parse(value)
    if (!Array.isArray(parsed) || parsed.length === 0) return { list: defaults, storeDefaults: Array.isArray(parsed) }
    return { list: parsed as Priority[], storeDefaults: false }
  } catch {
    return { list: defaults, storeDefaults: false }
  }
}

/** The id a new priority gets from its name. */
export const priorityIdFromName = (name: string) => name.toLowerCase().replace(/[^a-z0-9]/g, '-')
