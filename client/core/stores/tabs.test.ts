import { beforeEach, describe, expect, it } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { useTabsStore, type Tab } from './tabs'

const tab = (id: string, pinned = false): Tab => ({
  id,
  title: id.toUpperCase(),
  type: 'folder',
  params: {},
  pinned,
})

/** Lays out tabs from a compact picture: "a b* c" = a, pinned b, c. */
function setup(layout: string, active: string | null) {
  const tabs = layout
    .split(' ')
    .filter(Boolean)
    .map((word) => tab(word.replace('*', ''), word.endsWith('*')))
  localStorage.setItem('tabs', JSON.stringify(tabs))
  if (active) localStorage.setItem('activeTabId', active)
  setActivePinia(createPinia())
  return useTabsStore()
}

const ids = (store: ReturnType<typeof useTabsStore>) => store.tabs.map((t) => t.id).join(' ')
const storedIds = () => (JSON.parse(localStorage.getItem('tabs') ?? '[]') as Tab[]).map((t) => t.id).join(' ')

beforeEach(() => localStorage.clear())

describe('tabs store', () => {
  it.each([
    // layout, active, action, expected order, expected active
    ['a b c d e', 'c', (s: Store) => s.closeTab('c'), 'a b d e', 'b'],
    ['a b c', 'a', (s: Store) => s.closeTab('a'), 'b c', 'b'],
    ['a b c', 'a', (s: Store) => s.closeTab('c'), 'a b', 'a'],
    ['a b* c', 'b', (s: Store) => s.closeTab('b'), 'a b c', 'b'],
    ['a b', 'a', (s: Store) => s.closeTab('zz'), 'a b', 'a'],
    ['a b* c d* e', 'e', (s: Store) => s.closeOtherTabs('c'), 'b c d', 'c'],
    ['a b* c d', 'b', (s: Store) => s.closeOtherTabs('c'), 'b c', 'b'],
    ['a b* c', 'a', (s: Store) => s.closeOtherTabs('zz'), 'b', 'b'],
    ['a b c d* e', 'e', (s: Store) => s.closeTabsToRight('b'), 'a b d', 'b'],
    ['a b c', 'a', (s: Store) => s.closeTabsToRight('c'), 'a b c', 'a'],
    ['a b c', 'c', (s: Store) => s.closeTabsToRight('zz'), 'a b c', 'c'],
    ['a b', 'a', (s: Store) => s.openTab('c', 'C', 'folder'), 'a b c', 'c'],
    ['a b c', 'a', (s: Store) => s.togglePinTab('c'), 'a b c', 'a'],
  ])('%s (active %s): %s → %s, active %s', (layout, active, action, order, newActive) => {
    const store = setup(layout, active)
    action(store)
    expect(ids(store)).toBe(order)
    expect(store.activeTabId).toBe(newActive)
    expect(storedIds()).toBe(order)
    expect(localStorage.getItem('activeTabId')).toBe(newActive)
  })

  it('opening an open id activates it and keeps its title, params and place', () => {
    const store = setup('a b', 'b')
    store.openTab('a', 'Another title', 'folder', { folderId: 9 })
    expect(store.tabs[0]).toMatchObject({ id: 'a', title: 'A', params: {} })
    expect(store.activeTabId).toBe('a')
  })

  it('closing the only tab removes both keys', () => {
    const store = setup('a', 'a')
    store.closeTab('a')
    expect(store.activeTabId).toBeNull()
    expect(store.activeTab).toBeNull()
    expect(localStorage.getItem('tabs')).toBeNull()
    expect(localStorage.getItem('activeTabId')).toBeNull()
  })

  it('pins without moving, and a pinned tab refuses closeTab', () => {
    const store = setup('a b c', 'a')
    store.togglePinTab('b')
    store.closeTab('b')
    expect(ids(store)).toBe('a b c')
    expect(JSON.parse(localStorage.getItem('tabs')!)[1].pinned).toBe(true)
  })

  it('renames, merges params and reorders with persistence', () => {
    const store = setup('a b c', 'a')
    store.renameTab('b', 'Renamed')
    store.updateTabParams('b', { isPreview: true })
    store.updateTabParams('b', { other: 1 })
    store.reorderTabs([store.tabs[1], store.tabs[2], store.tabs[0]])
    const stored = JSON.parse(localStorage.getItem('tabs')!) as Tab[]
    expect(stored.map((t) => t.id)).toEqual(['b', 'c', 'a'])
    expect(stored[0]).toMatchObject({ title: 'Renamed', params: { isPreview: true, other: 1 } })
  })

  it('clearTabs empties everything', () => {
    const store = setup('a b', 'b')
    store.clearTabs()
    expect(store.tabs).toEqual([])
    expect(localStorage.getItem('tabs')).toBeNull()
    expect(localStorage.getItem('activeTabId')).toBeNull()
  })

  it('restores stored tabs, tolerating a broken list and an active id that is not open', () => {
    localStorage.setItem('tabs', '{broken')
    localStorage.setItem('activeTabId', 'ghost')
    setActivePinia(createPinia())
    const store = useTabsStore()
    expect(store.tabs).toEqual([])
    expect(store.activeTab).toBeNull()
  })
})

type Store = ReturnType<typeof useTabsStore>
