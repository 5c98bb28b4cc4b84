// Local reordering for drag and drop.
import type { FolderItem } from '../types'

/** A copy of the list with the element at `from` moved to `to`. */
export function moveElement<T>(list: readonly T[], from: number, to: number): T[] {
  const copy = [...list]
  if (from < 0 || from >= copy.length || to < 0 || to >= copy.length || from === to) return copy
  const [moved] = copy.splice(from, 1)
  copy.splice(to, 0, moved)
  return copy
}

/** The folder's item list after a top-level reorder: the reordered task entries, then the others. */
export function withReorderedTaskEntries(items: readonly FolderItem[], reordered: readonly FolderItem[]): FolderItem[] {
  const listed = new Set(reordered.map((entry) => entry.id))
  const rest = items.filter((entry) => !listed.has(entry.id) && entry.item_type !== 'task' && entry.item_type !== 'task_list')
  const hidden = items.filter(
    (entry) => !listed.has(entry.id) && (entry.item_type === 'task' || entry.item_type === 'task_list'),
  )
  return [...reordered, ...hidden, ...rest]
}
