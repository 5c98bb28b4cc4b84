import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createPinia, setActivePinia } from 'pinia'
import { createMemoryHistory, createRouter, RouterView, type Router } from 'vue-router'
import { defineComponent, h } from 'vue'
import { createLocalization } from '@core/i18n'
import { appRoutes } from '@core/router/routes'
import { guard } from '@core/router'
import { useTabsStore } from '@core/stores/tabs'

let wrapper: VueWrapper | undefined
let answers: Record<string, () => Response>

const json = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } })

async function start(path: string, signedIn = true): Promise<Router> {
  if (signedIn) localStorage.setItem('token', 'tok')
  setActivePinia(createPinia())
  const router = createRouter({ history: createMemoryHistory('/app/'), routes: appRoutes() })
  router.beforeEach(guard)
  await router.push(path)
  wrapper = mount(
    defineComponent(() => () => h(RouterView)),
    {
      global: { plugins: [router, createLocalization('en')] },
      attachTo: document.body,
    },
  )
  await settle()
  return router
}

async function settle() {
  for (let i = 0; i < 5; i++) {
    await flushPromises()
    await new Promise((resolve) => setTimeout(resolve, 0))
  }
}

// The tabs load their views and stores on first use. Loading them all once here keeps a module
// import from finishing after a test's environment is gone.
beforeAll(async () => {
  const lazy = import.meta.glob(['../../*/views/*.vue', '../../*/stores/*.ts', '!**/*.test.ts'])
  await Promise.all(Object.values(lazy).map((load) => load()))
}, 60_000) // compiling every view takes a while on a busy machine

beforeEach(() => {
  localStorage.clear()
  answers = {}
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string) => {
      const path = new URL(url).pathname
      return (answers[path] ?? (() => json({ error: 'Not Found' }, 404)))()
    }),
  )
  vi.spyOn(console, 'error').mockImplementation(() => {})
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.unstubAllGlobals()
})

describe('route guard', () => {
  it.each([
    ['/', false, '/login'],
    ['/folder/3', false, '/login'],
    ['/login', true, '/all-tasks'],
    ['/share/abc', true, '/all-tasks'],
    ['/share/abc', false, '/share/abc'],
    ['/index.html', false, '/login'],
    ['/no/such/page', true, '/all-tasks'],
  ])('%s (signed in: %s) lands on %s', async (path, signedIn, expected) => {
    const router = await start(path, signedIn)
    expect(router.currentRoute.value.path).toBe(expected)
  })
})

describe('routes and tabs', () => {
  it('opening the workspace opens All Tasks and shows its route', async () => {
    const router = await start('/')
    const tabs = useTabsStore()
    expect(tabs.tabs.map((tab) => [tab.id, tab.title])).toEqual([['all_tasks', 'All Tasks']])
    expect(router.currentRoute.value.name).toBe('dashboard-all-tasks')
    expect(document.querySelector('.tab.active')?.textContent).toContain('All Tasks')
  })

  it('a folder route with a bad id opens no tab; a folder whose list fails gets the fallback title', async () => {
    await start('/folder/abc')
    expect(useTabsStore().tabs).toEqual([])
    wrapper!.unmount()

    localStorage.clear()
    await start('/folder/12')
    expect(useTabsStore().activeTab).toMatchObject({
      id: 'folder_12',
      title: 'Folder #12',
      params: { folderId: 12 },
    })
  })

  it('a folder route takes the title from the folder list, a note route from the note', async () => {
    answers['/api/folders'] = () => json([{ id: 12, title: 'Clients' }])
    answers['/api/notes/5'] = () => json({ id: 5, title: 'Minutes' })
    const router = await start('/folder/12')
    await router.push('/note/5')
    await settle()
    expect(useTabsStore().tabs.map((tab) => tab.title)).toEqual(['Clients', 'Minutes'])
  })

  it('activating a folder tab moves the route from the note with the same id', async () => {
    const router = await start('/note/12')
    const tabs = useTabsStore()
    tabs.openTab('folder_12', 'Twelve', 'folder', { folderId: 12 })
    await settle()
    expect(router.currentRoute.value.path).toBe('/folder/12')
  })

  it('activating the admin panel keeps the route; closing the last tab reopens All Tasks', async () => {
    const router = await start('/calendar')
    const tabs = useTabsStore()
    tabs.openTab('admin_panel', 'Administration', 'admin_panel')
    await settle()
    expect(router.currentRoute.value.path).toBe('/calendar')

    tabs.closeOtherTabs('calendar')
    tabs.closeTab('calendar')
    await settle()
    expect(router.currentRoute.value.path).toBe('/all-tasks')
    expect(tabs.tabs.map((tab) => tab.id)).toEqual(['all_tasks'])
  })

  it('a click on an entry activates it, the route follows and the store is written', async () => {
    const router = await start('/trash')
    const tabs = useTabsStore()
    tabs.openTab('recipes', 'Recipes', 'recipes')
    await settle()
    document.querySelectorAll<HTMLElement>('.tab')[0].click()
    await settle()
    expect(router.currentRoute.value.path).toBe('/trash')
    expect(localStorage.getItem('activeTabId')).toBe('trash')
  })

  it('dragging the first tab over the third moves it there at once', async () => {
    await start('/trash')
    const tabs = useTabsStore()
    tabs.openTab('recipes', 'Recipes', 'recipes')
    tabs.openTab('calendar', 'Calendar', 'calendar')
    await settle()
    const entries = () => document.querySelectorAll<HTMLElement>('.tab')
    entries()[0].dispatchEvent(new Event('dragstart', { bubbles: true }))
    entries()[2].dispatchEvent(new Event('dragenter', { bubbles: true, cancelable: true }))
    entries()[0].dispatchEvent(new Event('dragend', { bubbles: true }))
    expect(tabs.tabs.map((tab) => tab.id)).toEqual(['recipes', 'calendar', 'trash'])
    expect(JSON.parse(localStorage.getItem('tabs')!).map((tab: { id: string }) => tab.id)).toEqual([
      'recipes',
      'calendar',
      'trash',
    ])
  })

  it('keeps going when the workspace loads fail, logging each', async () => {
    await start('/')
    const logged = vi.mocked(console.error).mock.calls.map((call) => String(call[0]))
    expect(logged).toEqual(expect.arrayContaining(['Failed to load folders:', 'Failed to load shares:']))
    expect(document.querySelector('.tab')).not.toBeNull()
  })
})
