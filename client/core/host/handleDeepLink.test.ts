import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { handleDeepLink } from './handleDeepLink'
import { useTabsStore } from '@core/stores/tabs'

const folders: Record<number, string> = { 42: 'Clients', 12: 'Archive' }
const getFolder = vi.fn(async (id: number) => (folders[id] ? { id, title: folders[id] } : null))
const t = (key: string) => ({ 'dashboard.all_tasks': 'Tutti i task' })[key] ?? key

beforeEach(() => {
  localStorage.clear()
  setActivePinia(createPinia())
  getFolder.mockClear()
  vi.spyOn(console, 'log').mockImplementation(() => {})
})

const open = (url: string) => handleDeepLink(url, { getFolder, t })

describe('handleDeepLink', () => {
  it.each([
    ['tarnel://folder/42/', { id: 'folder_42', title: 'Clients', type: 'folder', params: { folderId: 42 } }],
    ['tarnel://folder/42', { id: 'folder_42', title: 'Clients', type: 'folder', params: { folderId: 42 } }],
    ['tarnel://folder/7abc', { id: 'folder_7', title: 'Folder #7', type: 'folder', params: { folderId: 7 } }],
    ['tarnel://note/7', { id: 'note_7', title: 'Note #7', type: 'note', params: { noteId: 7 } }],
    [
      'tarnel://all_tasks?from=mail',
      { id: 'all_tasks', title: 'Tutti i task', type: 'all_tasks', params: {} },
    ],
    ['tarnel://all_tasks/', { id: 'all_tasks', title: 'Tutti i task', type: 'all_tasks', params: {} }],
  ])('%s opens its tab', async (url, expected) => {
    await open(url)
    const tabs = useTabsStore()
    expect(tabs.tabs).toEqual([{ ...expected, pinned: false }])
    expect(tabs.activeTabId).toBe(expected.id)
  })

  it.each([
    'tarnel://folder/abc',
    'tarnel://folder/0',
    'tarnel://folder/',
    'tarnel://note/0/',
    'tarnel://other/1',
    'https://x/folder/1',
  ])('%s does nothing', async (url) => {
    await open(url)
    expect(useTabsStore().tabs).toEqual([])
    expect(getFolder).not.toHaveBeenCalled()
  })

  it('activates an open note tab and keeps its title', async () => {
    const tabs = useTabsStore()
    tabs.openTab('note_7', 'Meeting notes', 'note', { noteId: 7 })
    tabs.openTab('all_tasks', 'All Tasks', 'all_tasks')
    await open('tarnel://note/7')
    expect(tabs.activeTab?.title).toBe('Meeting notes')
    expect(tabs.tabs).toHaveLength(2)
  })

  it('falls back to the English title when the translation is empty', async () => {
    await handleDeepLink('tarnel://all_tasks', { getFolder, t: () => '' })
    expect(useTabsStore().activeTab?.title).toBe('All Tasks')
  })

  it('logs a failure instead of raising it', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    await handleDeepLink('tarnel://folder/3', { getFolder: () => Promise.reject(new Error('boom')), t })
    expect(error).toHaveBeenCalledWith('Error handling deep link:', expect.any(Error))
  })
})
