// The sidebar's tree, built from the folder list as received.
import type { Folder, FolderNode } from '../types'

/** Roots and children keep the received order; a folder whose parent is not in the list is dropped. */
export function buildFolderTree(folders: Folder[]): FolderNode[] {
  const nodes = new Map<number, FolderNode>()
  for (const folder of folders) nodes.set(folder.id, { ...folder, children: [] })
  const roots: FolderNode[] = []
  for (const folder of folders) {
    const node = nodes.get(folder.id)!
    if (folder.parent_id == null) roots.push(node)
    else nodes.get(folder.parent_id)?.children.push(node)
  }
  return roots
}
