// The move dialog's folder rows: depth-first, siblings by title, each with its level.
import type { Folder, MovableItem } from '../types'

export interface DestinationRow {
  folder: Folder
  level: number
}

const byTitle = (a: Folder, b: Folder) => a.title.localeCompare(b.title)

export function flattenFolders(folders: readonly Folder[]): DestinationRow[] {
  const children = new Map<number | null, Folder[]>()
  for (const folder of folders) {
    const parent = folder.parent_id ?? null
    if (!children.has(parent)) children.set(parent, [])
    children.get(parent)!.push(folder)
  }
  const rows: DestinationRow[] = []
  const seen = new Set<number>()
  const visit = (parent: number | null, level: number) => {
    for (const folder of [...(children.get(parent) ?? [])].sort(byTitle)) {
      if (seen.has(folder.id)) continue
      seen.add(folder.id)
      rows.push({ folder, level })
      visit(folder.id, level + 1)
    }
  }
  visit(null, 0)
  return rows
}

/** Rows whose title holds the trimmed search text, any letter case; all rows for an empty search. */
export function searchDestinations(rows: readonly DestinationRow[], search: string): DestinationRow[] {
  const needle = search.trim().toLowerCase()
  if (!needle) return [...rows]
  return rows.filter((row) => row.folder.title.toLowerCase().includes(needle))
}

type Placed = { folder_id?: number; folder_item?: { folder_id?: number } | null; task_list_id?: number | null }

/** The folder that holds the item now, or null when it cannot be told. */
export function currentFolderId(item: MovableItem): number | null {
  if (item.folder_id != null) return item.folder_id
  const details = item.details as Placed
  if (item.item_type === 'note') return details.folder_id ?? details.folder_item?.folder_id ?? null
  if (item.item_type === 'task' && details.task_list_id == null) return details.folder_item?.folder_id ?? null
  return null
}
