import { beforeEach, describe, expect, it } from 'vitest'
import { PAUSED_KEY, readPaused, withPaused, withoutPaused, writePaused } from './pausedList'
import type { PausedTimer } from '../types'

const entry = (id: number, type: 'task' | 'folder' = 'task'): PausedTimer => ({
  trackable_type: type,
  trackable_id: id,
  title: `T${id}`,
  container_path: '',
})
const ids = (list: PausedTimer[]) => list.map((item) => `${item.trackable_type}${item.trackable_id}`)

beforeEach(() => localStorage.clear())

describe('paused list', () => {
  it('keeps the last five of six stops, oldest first', () => {
    const list = [1, 2, 3, 4, 5, 6].reduce<PausedTimer[]>((acc, id) => withPaused(acc, entry(id)), [])
    expect(ids(list)).toEqual(['task2', 'task3', 'task4', 'task5', 'task6'])
  })

  it('keeps a repeated trackable in its place and tells tasks from folders', () => {
    let list = [entry(1), entry(2), entry(3)].reduce<PausedTimer[]>(withPaused, [])
    list = withPaused(list, { ...entry(1), title: 'renamed' })
    list = withPaused(list, entry(1, 'folder'))
    expect(ids(list)).toEqual(['task1', 'task2', 'task3', 'folder1'])
    expect(list[0].title).toBe('T1')
    expect(ids(withoutPaused(list, 'task', 1))).toEqual(['task2', 'task3', 'folder1'])
  })

  it('survives a round trip through storage and reads junk as empty', () => {
    writePaused([entry(7)])
    expect(readPaused()).toEqual([entry(7)])
    for (const junk of ['{oops', '{"a":1}', '[{"trackable_type":"x","trackable_id":1}]']) {
      localStorage.setItem(PAUSED_KEY, junk)
      expect(readPaused()).toEqual([])
    }
  })
})
