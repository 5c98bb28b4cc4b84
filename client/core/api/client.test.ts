import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { api, apiRequest } from './client'
import { getApiBaseUrl, getDefaultApiUrl, setDesktopApiUrl } from './baseUrl'
import { installLimitHook } from './limitHook'
import { ApiError } from './apiError'

interface Sent {
  url: string
  init: RequestInit
}

let sent: Sent[]
let answer: () => Response

const json = (body: unknown, status = 200, statusText = '') =>
  new Response(JSON.stringify(body), { status, statusText, headers: { 'Content-Type': 'application/json' } })

beforeEach(() => {
  localStorage.clear()
  sent = []
  answer = () => json({ ok: true })
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      sent.push({ url, init })
      return answer()
    }),
  )
})

afterEach(() => {
  vi.unstubAllGlobals()
})

const lastHeaders = () => sent.at(-1)!.init.headers as Record<string, string>

describe('backend address', () => {
  it('uses the default address until one is stored, trimmed, and follows it from the next request', async () => {
    await api.get('/api/folders')
    expect(sent[0].url).toBe(`${getDefaultApiUrl()}/api/folders`)

    setDesktopApiUrl('  http://10.0.0.5:9000  ')
    expect(localStorage.getItem('desktop_api_url')).toBe('http://10.0.0.5:9000')
    await api.get('/api/folders')
    expect(sent[1].url).toBe('http://10.0.0.5:9000/api/folders')
    expect(api.BASE_URL).toBe('http://10.0.0.5:9000')

    setDesktopApiUrl('   ')
    expect(localStorage.getItem('desktop_api_url')).toBeNull()
    expect(getApiBaseUrl()).toBe(getDefaultApiUrl())
  })

  it('falls back to the page origin when it is http(s)', () => {
    expect(getDefaultApiUrl()).toBe(window.location.origin)
    expect(window.location.origin).toMatch(/^https?:/)
  })
})

describe('request building', () => {
  it('adds the stored token, also to absolute URLs, and keeps a caller-supplied Authorization', async () => {
    localStorage.setItem('token', 'abc')
    await api.get('https://elsewhere.example/api/x')
    expect(sent[0].url).toBe('https://elsewhere.example/api/x')
    expect(lastHeaders().Authorization).toBe('Bearer abc')

    await api.get('/api/x', { headers: { Authorization: 'Bearer mine' } })
    expect(lastHeaders().Authorization).toBe('Bearer mine')
  })

  it('sends no Authorization without a token', async () => {
    await api.get('/api/x')
    expect(lastHeaders().Authorization).toBeUndefined()
  })

  it.each([
    ['an object', { a: 1 }, '{"a":1}', 'application/json'],
    ['a string', 'raw text', 'raw text', 'application/json'],
  ])('serialises %s as JSON', async (_name, body, wire, type) => {
    await api.post('/api/x', body)
    expect(sent[0].init.body).toBe(wire)
    expect(lastHeaders()['Content-Type']).toBe(type)
  })

  it('sends form data untouched, without a JSON content type', async () => {
    const form = new FormData()
    form.append('file', new Blob(['x']), 'a.txt')
    await api.post('/api/files', form)
    expect(sent[0].init.body).toBe(form)
    expect(lastHeaders()['Content-Type']).toBeUndefined()
  })

  it('keeps a caller-supplied Content-Type and its body', async () => {
    await api.put('/api/x', 'a=1', { headers: { 'Content-Type': 'text/plain' } })
    expect(sent[0].init.body).toBe('a=1')
    expect(lastHeaders()['Content-Type']).toBe('text/plain')
  })

  it('lets the body argument and the method win over options', async () => {
    await api.post('/api/x', { a: 1 }, { method: 'DELETE', body: '{"b":2}' })
    expect(sent[0].init.method).toBe('POST')
    expect(sent[0].init.body).toBe('{"a":1}')
  })
})

describe('answers', () => {
  it.each([
    ['JSON', () => json({ id: 3 }), { id: 3 }],
    ['text', () => new Response('plain', { headers: { 'Content-Type': 'text/plain' } }), 'plain'],
    ['204 without content type', () => new Response(null, { status: 204 }), ''],
  ])('returns %s', async (_name, response, expected) => {
    answer = response
    await expect(api.get('/api/x')).resolves.toEqual(expected)
  })

  it.each([
    [
      'the backend error',
      () => json({ error: 'Not allowed' }, 403, 'Forbidden'),
      'Not allowed',
      { error: 'Not allowed' },
    ],
    [
      'the status text',
      () => new Response('<html>', { status: 502, statusText: 'Bad Gateway' }),
      'Bad Gateway',
      {},
    ],
    ['the fixed text', () => new Response('', { status: 500 }), 'API Request failed', {}],
  ])('raises an error carrying %s', async (_name, response, message, data) => {
    answer = response
    const error = (await apiRequest('/api/x').catch((e: unknown) => e)) as ApiError
    expect(error).toBeInstanceOf(ApiError)
    expect(error.message).toBe(message)
    expect(error.data).toEqual(data)
    expect(error.status).toBe(response().status)
  })

  it('lets a network failure through unchanged', async () => {
    const failure = new TypeError('Failed to fetch')
    vi.stubGlobal('fetch', vi.fn().mockRejectedValue(failure))
    await expect(api.get('/api/x')).rejects.toBe(failure)
  })
})

describe('401 through the API client', () => {
  const location = { pathname: '/app/folder/3', href: 'http://localhost:3000/app/folder/3' }

  beforeEach(() => {
    localStorage.setItem('token', 'stale')
    localStorage.setItem('user', '{"id":1}')
    localStorage.setItem('locale', 'it')
    answer = () => json({ error: 'Unauthorized' }, 401)
    vi.stubGlobal('location', location)
    vi.spyOn(window, 'location', 'get').mockReturnValue(location as unknown as Location)
  })

  it('erases the session, keeps the preferences and goes to the sign-in page', async () => {
    await expect(api.get('/api/folders')).rejects.toMatchObject({ status: 401 })
    expect(localStorage.getItem('token')).toBeNull()
    expect(localStorage.getItem('user')).toBeNull()
    expect(localStorage.getItem('locale')).toBe('it')
    expect(location.href).toBe('/app/login')
  })

  it('does not navigate when already on the sign-in page', async () => {
    location.pathname = '/app/login'
    location.href = 'unchanged'
    await expect(api.get('/api/folders')).rejects.toMatchObject({ status: 401 })
    expect(location.href).toBe('unchanged')
  })

  it('leaves the session alone with skipAuthRedirect', async () => {
    await expect(api.get('/api/folders', { skipAuthRedirect: true })).rejects.toMatchObject({ status: 401 })
    expect(localStorage.getItem('token')).toBe('stale')
  })
})

describe('limit hook', () => {
  it('fires limit-exceeded once for a limit refusal and never for other answers', async () => {
    const target = { fetch: vi.fn() } as unknown as Window
    const platform = target.fetch as unknown as ReturnType<typeof vi.fn>
    const events: unknown[] = []
    const listener = (event: Event) => events.push((event as CustomEvent).detail)
    window.addEventListener('limit-exceeded', listener)
    installLimitHook(target)
    installLimitHook(target)

    const refusal = { error: 'limit_exceeded', message: 'Folder limit reached' }
    platform.mockResolvedValueOnce(json(refusal, 403))
    const response = await target.fetch('/api/folders')
    expect(await response.json()).toEqual(refusal)
    expect(events).toEqual([refusal])

    platform.mockResolvedValueOnce(json({ error: 'Not allowed' }, 403))
    platform.mockResolvedValueOnce(new Response('not json', { status: 403 }))
    platform.mockResolvedValueOnce(json({ error: 'limit_exceeded' }, 400))
    await target.fetch('/a')
    await target.fetch('/b')
    await target.fetch('/c')
    expect(events).toHaveLength(1)
    expect(platform).toHaveBeenCalledTimes(4)
    window.removeEventListener('limit-exceeded', listener)
  })
})
