import { describe, expect, it } from 'vitest'
import { buildFolderTree } from './folderTree'
import type { Folder } from '../types'

const folder = (id: number, parent_id: number | null, title = `F${id}`): Folder => ({
  id,
  title,
  parent_id,
  description: null,
  is_default: false,
  custom_fields: null,
})

describe('buildFolderTree', () => {
  it('nests children under parents in the received order, also when a child comes first', () => {
    const tree = buildFolderTree([folder(3, 1), folder(1, null), folder(2, null), folder(4, 1), folder(5, 3)])
    expect(tree.map((n) => n.id)).toEqual([1, 2])
    expect(tree[0].children.map((n) => n.id)).toEqual([3, 4])
    expect(tree[0].children[0].children.map((n) => n.id)).toEqual([5])
    expect(tree[1].children).toEqual([])
  })

  it('shows a folder whose parent is not in the list nowhere, and leaves the input untouched', () => {
    const list = [folder(1, null), folder(2, 99), folder(3, 2)]
    const tree = buildFolderTree(list)
    expect(tree.map((n) => n.id)).toEqual([1])
    expect(tree[0].children).toEqual([])
    expect('children' in list[0]).toBe(false)
  })
})
