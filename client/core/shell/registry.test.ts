import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createPinia, setActivePinia } from 'pinia'
import { createMemoryHistory, createRouter, RouterView, type Router } from 'vue-router'
import { defineComponent, h, type PropType } from 'vue'
import { createLocalization } from '@core/i18n'
import { appRoutes } from '@core/router/routes'
import { guard } from '@core/router'
import { useTabsStore, type Tab } from '@core/stores/tabs'
import { handleDeepLink } from '@core/host/handleDeepLink'
import { createShell, shell } from '@core/shell'

// A view as an area would register it: it shows the tab it is given.
const ProjectView = defineComponent({
  props: { tab: { type: Object as PropType<Tab>, required: true } },
  setup: (props) => () => h('p', { class: 'project-view' }, `${props.tab.type}: ${props.tab.title}`),
})

const projectTitle = vi.fn(async (id: number) => (id === 7 ? 'Launch' : undefined))
const leftProjects: string[] = []

// Registered once, on top of the areas the client installs, the way an area's index.ts does it.
shell.registerTabKind({
  type: 'project',
  icon: 'kanban',
  view: ProjectView,
  route: { path: '/project/:id', name: 'dashboard-project' },
  record: {
    param: 'projectId',
    fallbackTitle: (id) => `Project #${id}`,
    routeTitle: projectTitle,
    link: { lookup: async (id) => ({ title: `Linked ${id}` }) },
  },
  beforeLeave: async (tab) => {
    leftProjects.push(tab.id)
  },
})
shell.registerTabKind({
  type: 'board',
  icon: null,
  view: ProjectView,
  route: { path: '/board', name: 'dashboard-board' },
  single: { title: 'Board', titleKey: 'dashboard.stats', linkTitleKey: 'dashboard.calendar' },
})

let wrapper: VueWrapper | undefined

async function settle() {
  for (let i = 0; i < 5; i++) {
    await flushPromises()
    await new Promise((resolve) => setTimeout(resolve, 0))
  }
}

async function start(path: string, locale: 'en' | 'it' = 'en'): Promise<Router> {
  localStorage.setItem('token', 'tok')
  setActivePinia(createPinia())
  const router = createRouter({ history: createMemoryHistory('/app/'), routes: appRoutes() })
  router.beforeEach(guard)
  await router.push(path)
  wrapper = mount(
    defineComponent(() => () => h(RouterView)),
    { global: { plugins: [router, createLocalization(locale)] }, attachTo: document.body },
  )
  await settle()
  return router
}

beforeEach(() => {
  localStorage.clear()
  leftProjects.length = 0
  // Every list the workspace loads answers empty; the one record it asks for, the plan usage,
  // is not there (an empty list in its place made the usage box fail after a test had ended).
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string) =>
      new URL(url).pathname === '/api/user/limits-usage'
        ? new Response('{"error":"Not Found"}', { status: 404, headers: { 'Content-Type': 'application/json' } })
        : new Response('[]', { headers: { 'Content-Type': 'application/json' } }),
    ),
  )
  vi.spyOn(console, 'log').mockImplementation(() => {})
  vi.spyOn(console, 'error').mockImplementation(() => {})
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.unstubAllGlobals()
})

// The first test also loads the workspace's components, which takes seconds on a busy machine.
describe('a tab kind registered by an area', { timeout: 30_000 }, () => {
  it.each([
    ['/project/7', 'project_7', 'Launch', { projectId: 7 }],
    ['/project/8', 'project_8', 'Project #8', { projectId: 8 }],
  ])('%s opens its tab, titled from the route, showing the view', async (path, id, title, params) => {
    const router = await start(path)
    expect(useTabsStore().activeTab).toMatchObject({ id, title, type: 'project', params })
    expect(router.currentRoute.value.name).toBe('dashboard-project')
    expect(document.querySelector('.project-view')?.textContent).toBe(`project: ${title}`)
    expect(document.querySelector('.tab.active .ph-kanban')).not.toBeNull()
  })

  it('a single tab takes its translated title, and activating a tab writes its route back', async () => {
    const router = await start('/board', 'it')
    const tabs = useTabsStore()
    expect(tabs.activeTab).toMatchObject({ id: 'board', title: 'Statistiche', type: 'board' })

    tabs.openTab('project_3', 'Three', 'project', { projectId: 3 })
    await settle()
    expect(router.currentRoute.value.path).toBe('/project/3')
    tabs.activeTabId = 'board'
    await settle()
    expect(router.currentRoute.value.path).toBe('/board')
    expect(leftProjects).toEqual(['project_3'])
  })

  it('opens from deep links with the lookup title or the link title', async () => {
    setActivePinia(createPinia())
    await handleDeepLink('tarnel://project/4/', {
      t: (key) => (key === 'dashboard.calendar' ? 'Calendario' : ''),
    })
    await handleDeepLink('tarnel://board', { t: (key) => (key === 'dashboard.calendar' ? 'Calendario' : '') })
    expect(useTabsStore().tabs.map((tab) => [tab.id, tab.title])).toEqual([
      ['project_4', 'Linked 4'],
      ['board', 'Calendario'],
    ])
  })
})

describe('shell registry', () => {
  it('refuses a second kind of the same type, and a kind that is neither single nor per record', () => {
    const fresh = createShell()
    const kind = { type: 'x', icon: null, view: ProjectView, single: { title: 'X' } }
    fresh.registerTabKind(kind)
    expect(() => fresh.registerTabKind(kind)).toThrow('registered twice')
    expect(() => fresh.registerTabKind({ type: 'y', icon: null, view: ProjectView })).toThrow(
      'either single or record',
    )
  })

  it('runs every reloader with the hint and waits for all of them', async () => {
    const fresh = createShell()
    const done: string[] = []
    let release = () => {}
    fresh.addReloader(({ folderId }) => done.push(`items ${folderId}`))
    fresh.addReloader(() => new Promise<void>((resolve) => (release = resolve)).then(() => done.push('slow')))
    const refresh = fresh.refreshViews({ folderId: 5 })
    await flushPromises()
    expect(done).toEqual(['items 5'])
    release()
    await refresh
    expect(done).toEqual(['items 5', 'slow'])
  })
})
