// Editing the user's priority list: the order it is saved in, and a new entry from a name.
import type { Priority } from '@tasks/types'

/** Sorted by `order`, smallest first; equal orders keep their place. */
export const sortedByOrder = (list: Priority[]): Priority[] => [...list].sort((a, b) => Number(a.order) - Number(b.order))

/** A new priority for the trimmed name, null for an empty name, 'duplicate' when its id exists. */
export function newPriority(list: Priority[], name: string, color: string): Priority | null | 'duplicate' {
  const trimmed = name.trim()
  if (!trimmed) return null
  const id = trimmed.toLowerCase().replace(/[^a-z0-9]/g, '-')
  if (list.some((priority) => priority.id === id)) return 'duplicate'
  const order = list.length ? Math.max(...list.map((priority) => Number(priority.order))) + 1 : 1
  return { id, name: trimmed, color, order }
}
