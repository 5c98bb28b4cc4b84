import { describe, expect, it } from 'vitest'
import { moveElement, withReorderedTaskEntries } from './reorder'
import { splitTitles } from './quickAdd'
import type { FolderItem } from '../types'

describe('moveElement', () => {
  it.each([
    ['down', 0, 2, ['b', 'c', 'a', 'd']],
    ['up', 3, 1, ['a', 'd', 'b', 'c']],
    ['onto itself', 1, 1, ['a', 'b', 'c', 'd']],
    ['out of range', 7, 1, ['a', 'b', 'c', 'd']],
  ])('%s', (_name, from, to, expected) => {
    const list = ['a', 'b', 'c', 'd']
    expect(moveElement(list, from, to)).toEqual(expected)
    expect(list).toEqual(['a', 'b', 'c', 'd'])
  })
})

describe('withReorderedTaskEntries', () => {
  const entry = (id: number, item_type: FolderItem['item_type']) =>
    ({ id, item_type, item_id: id, details: {} }) as FolderItem

  it('puts the reordered task entries first, then hidden task entries, then the documents', () => {
    const items = [entry(1, 'task'), entry(2, 'note'), entry(3, 'task_list'), entry(4, 'task'), entry(5, 'file')]
    // Entry 4 was filtered out of the displayed rows.
    const result = withReorderedTaskEntries(items, [entry(3, 'task_list'), entry(1, 'task')])
    expect(result.map((e) => e.id)).toEqual([3, 1, 4, 2, 5])
  })
})

describe('splitTitles', () => {
  it.each([
    ['lines trimmed, blanks dropped', 'One\n\n  Two  \r\nThree\n', ['One', 'Two', 'Three']],
    ['only blank lines', '\n   \n\t\n', []],
    ['a single line', 'Alone', ['Alone']],
  ])('%s', (_name, text, expected) => {
    expect(splitTitles(text)).toEqual(expected)
  })
})
