import { describe, expect, it } from 'vitest'
import { defaultSettings, readSettings, writeSettings } from './viewSettings'

const memory = (entries: Record<string, string> = {}) => {
  const values = new Map(Object.entries(entries))
  return {
    values,
    getItem: (key: string) => values.get(key) ?? null,
    setItem: (key: string, value: string) => void values.set(key, value),
  }
}

describe('all-tasks view settings', () => {
  it('read as the defaults when nothing or nonsense is stored', () => {
    expect(readSettings(memory())).toEqual(defaultSettings())
    const junk = memory({
      allTasksViewTab: 'calendar',
      allTasksFilterStatus: '',
      allTasksFilterAssignee: 'them',
      allTasksFilterFolderId: '12abc',
      allTasksSortBy: 'random',
    })
    expect(readSettings(junk)).toEqual(defaultSettings())
  })

  it('are written under their keys and read back, the folder filter as an id or "null"', () => {
    const storage = memory()
    const chosen = {
      grouping: 'due_date',
      status: 'all',
      assignee: 'me',
      folderId: 42,
      priority: 'p-high',
      tag: 'Home',
      sort: 'priority_desc',
    } as const
    writeSettings(storage, chosen)
    expect(Object.fromEntries(storage.values)).toEqual({
      allTasksViewTab: 'due_date',
      allTasksFilterStatus: 'all',
      allTasksFilterAssignee: 'me',
      allTasksFilterFolderId: '42',
      allTasksFilterPriority: 'p-high',
      allTasksFilterTag: 'Home',
      allTasksSortBy: 'priority_desc',
    })
    expect(readSettings(storage)).toEqual(chosen)
    writeSettings(storage, { ...chosen, folderId: null }, chosen)
    expect(storage.values.get('allTasksFilterFolderId')).toBe('null')
    expect(readSettings(storage).folderId).toBeNull()
  })
})
