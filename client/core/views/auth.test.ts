import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createPinia, setActivePinia } from 'pinia'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'
import { createLocalization } from '@core/i18n'
import { appRoutes } from '@core/router/routes'
import { useAuthStore } from '@core/stores/auth'
import Login from './Login.vue'
import Register from './Register.vue'

let wrapper: VueWrapper | undefined
let router: Router
let requests: { url: string; init: RequestInit }[]
let reply: () => Response | Promise<Response>

const json = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } })

async function show(view: typeof Login | typeof Register, locale = 'en') {
  setActivePinia(createPinia())
  router = createRouter({ history: createMemoryHistory('/app/'), routes: appRoutes() })
  await router.push(view === Login ? '/login' : '/register')
  wrapper = mount(view, { global: { plugins: [router, createLocalization(locale)] } })
  useAuthStore().setLocale(locale as 'en' | 'it')
  return wrapper
}

async function fill(values: Record<string, string>) {
  for (const [id, value] of Object.entries(values)) await wrapper!.find(`#${id}`).setValue(value)
}

const sentBody = () => JSON.parse(String(requests.at(-1)!.init.body))
const sentHeaders = () => requests.at(-1)!.init.headers as Record<string, string>

beforeEach(() => {
  localStorage.clear()
  requests = []
  reply = () => json({})
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      requests.push({ url, init })
      return reply()
    }),
  )
})

afterEach(() => {
  wrapper?.unmount()
  vi.unstubAllGlobals()
  vi.useRealTimers()
})

describe('Login', () => {
  it('signs in with the interface language, stores the session and opens the workspace', async () => {
    reply = () => json({ token: 'tok', user: { id: 1, email: 'a@b.c', name: null, role: 'admin' } })
    await show(Login, 'it')
    await fill({ 'login-email': 'a@b.c', 'login-password': 'pw' })
    await wrapper!.find('form').trigger('submit')
    await flushPromises()
    expect(requests[0].url).toMatch(/\/api\/auth\/login$/)
    expect(sentHeaders()['Accept-Language']).toBe('it')
    expect(sentHeaders().Authorization).toBeUndefined()
    expect(sentBody()).toEqual({ email: 'a@b.c', password: 'pw' })
    expect(localStorage.getItem('token')).toBe('tok')
    expect(JSON.parse(localStorage.getItem('user')!).email).toBe('a@b.c')
    await vi.waitFor(() => expect(router.currentRoute.value.name).toBe('dashboard'))
  })

  it.each([
    [
      'the backend error',
      () => json({ error: 'Invalid email or password' }, 401),
      'Invalid email or password',
    ],
    ['the fixed text', () => json({}, 500), 'Login failed'],
    ['the parser message', () => new Response('<html>', { status: 502 }), 'JSON'],
  ])('shows %s on failure and keeps the fields', async (_name, answer, text) => {
    reply = answer
    await show(Login)
    await fill({ 'login-email': 'a@b.c', 'login-password': 'pw' })
    await wrapper!.find('form').trigger('submit')
    await flushPromises()
    expect(wrapper!.find('.alert-error').text()).toContain(text)
    expect((wrapper!.find('#login-email').element as HTMLInputElement).value).toBe('a@b.c')
    expect(localStorage.getItem('token')).toBeNull()
  })

  it('blocks a second submit while the first runs', async () => {
    let release!: (response: Response) => void
    reply = () => new Promise<Response>((resolve) => (release = resolve))
    await show(Login)
    await fill({ 'login-email': 'a@b.c', 'login-password': 'pw' })
    await wrapper!.find('form').trigger('submit')
    await wrapper!.find('form').trigger('submit')
    expect(wrapper!.find('button[type="submit"]').attributes('disabled')).toBeDefined()
    release(json({ error: 'nope' }, 401))
    await flushPromises()
    expect(requests).toHaveLength(1)
  })
})

describe('Register', () => {
  it('sends an empty name as null, shows the fallback success in Italian and moves on after 2 s', async () => {
    vi.useFakeTimers()
    reply = () => json({ user: { id: 2 } }, 201)
    await show(Register, 'it')
    await fill({ 'register-email': 'new@b.c', 'register-password': 'pw' })
    await wrapper!.find('form').trigger('submit')
    await flushPromises()
    expect(sentBody()).toEqual({ name: null, email: 'new@b.c', password: 'pw' })
    expect(sentHeaders()['Accept-Language']).toBe('it')
    expect(wrapper!.find('.alert-success').text()).toBe('Registrazione completata')
    expect(wrapper!.find('form').exists()).toBe(false)
    expect(localStorage.getItem('token')).toBeNull()

    await vi.advanceTimersByTimeAsync(1999)
    expect(router.currentRoute.value.name).toBe('register')
    await vi.advanceTimersByTimeAsync(1)
    await flushPromises()
    expect(router.currentRoute.value.name).toBe('login')
  })

  it.each([
    [
      'the backend message',
      () => json({ message: 'Welcome aboard' }, 201),
      '.alert-success',
      'Welcome aboard',
    ],
    [
      'the backend error',
      () => json({ error: 'Email taken' }, 409),
      '.alert-error .alert-content',
      'Email taken',
    ],
    ['the fixed failure text', () => json({}, 400), '.alert-error .alert-content', 'Registration failed'],
  ])('shows %s', async (_name, answer, selector, text) => {
    reply = answer
    await show(Register)
    await fill({ 'register-name': 'Ada', 'register-email': 'a@b.c', 'register-password': 'pw' })
    await wrapper!.find('form').trigger('submit')
    await flushPromises()
    expect(sentBody().name).toBe('Ada')
    expect(wrapper!.find(selector).text()).toBe(text)
  })
})
