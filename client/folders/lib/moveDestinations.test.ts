import { describe, expect, it } from 'vitest'
import { currentFolderId, flattenFolders, searchDestinations } from './moveDestinations'
import { moveRequest } from '../api/items'
import type { Folder, MovableItem } from '../types'

const f = (id: number, title: string, parent_id: number | null = null): Folder => ({
  id,
  title,
  parent_id,
  description: null,
  is_default: false,
  custom_fields: null,
})
const folders = [f(1, 'Work'), f(2, 'beta', 1), f(3, 'Alpha', 1), f(4, 'Home'), f(5, 'Deep', 3)]

describe('move dialog destinations', () => {
  it('flattens depth-first with siblings sorted by title and their level', () => {
    expect(flattenFolders(folders).map((r) => [r.folder.title, r.level])).toEqual([
      ['Home', 0],
      ['Work', 0],
      ['Alpha', 1],
      ['Deep', 2],
      ['beta', 1],
    ])
  })

  it.each([
    ['empty search keeps all', '   ', ['Home', 'Work', 'Alpha', 'Deep', 'beta']],
    ['case-insensitive, trimmed', ' AL ', ['Alpha']],
    ['keeps the level of a deep match', 'deep', ['Deep']],
    ['nothing matches', 'zzz', []],
  ])('search: %s', (_name, search, titles) => {
    const rows = searchDestinations(flattenFolders(folders), search)
    expect(rows.map((r) => r.folder.title)).toEqual(titles)
    if (search === 'deep') expect(rows[0].level).toBe(2)
  })

  it.each<[string, MovableItem, number | null]>([
    ['a folder entry', { item_type: 'task_list', item_id: 1, folder_id: 7, details: {} }, 7],
    ['a note record', { item_type: 'note', item_id: 1, details: { folder_item: { folder_id: 8 } } }, 8],
    ['a bare task in a folder', { item_type: 'task', item_id: 1, details: { task_list_id: null, folder_item: { folder_id: 9 } } }, 9],
    ['a bare task in a list', { item_type: 'task', item_id: 1, details: { task_list_id: 3, folder_item: null } }, null],
  ])('current folder of %s', (_name, item, expected) => {
    expect(currentFolderId(item)).toBe(expected)
  })

  it('sends task_list_id only for tasks, null without a list', () => {
    expect(moveRequest({ item_type: 'task', item_id: 4, details: {} }, 2, null)).toEqual({
      path: '/api/tasks/4/move',
      body: { folder_id: 2, task_list_id: null },
    })
    expect(moveRequest({ item_type: 'binder', item_id: 5, details: {} }, 2, null)).toEqual({
      path: '/api/binders/5/move',
      body: { folder_id: 2 },
    })
  })
})
