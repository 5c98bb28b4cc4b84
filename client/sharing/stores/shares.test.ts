import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { PRINT_FAILED, PRINT_NO_LINK, PRINT_QUEUED, useSharesStore } from './shares'

const json = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } })

const share = (fields: object) => ({
  id: 1,
  token: 'tok1',
  shareable_type: 'task',
  shareable_id: 5,
  can_upload: false,
  dropbox_mode: false,
  allow_overwrite: false,
  password_hash: null,
  expires_at: null,
  ...fields,
})

interface Sent {
  method: string
  path: string
  body: unknown
  auth: string | null
}
let sent: Sent[]
let listed: object[]
let printAnswer: Response | (() => never)
let createStatus: number

beforeEach(() => {
  setActivePinia(createPinia())
  localStorage.clear()
  useAuthStore().setToken('session-1')
  sent = []
  listed = []
  createStatus = 201
  printAnswer = json({ job_id: 3 }, 202)
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = new URL(url).pathname
      const method = init.method ?? 'GET'
      const headers = (init.headers ?? {}) as Record<string, string>
      sent.push({ method, path, body: init.body ? JSON.parse(String(init.body)) : undefined, auth: headers.Authorization ?? null })
      if (path === '/api/shares' && method === 'GET') return json(listed)
      if (path === '/api/shares' && method === 'POST') {
        if (createStatus !== 201) return json({ error: 'Guests cannot share' }, createStatus)
        const made = share({ id: 9, token: 'fresh', ...(JSON.parse(String(init.body)) as object) })
        listed = [made]
        return json({ share: made }, 201)
      }
      if (path.endsWith('/print')) {
        if (typeof printAnswer === 'function') printAnswer()
        return printAnswer as Response
      }
      return json({}, 404)
    }),
  )
})
afterEach(() => vi.unstubAllGlobals())

const alerted = () => useDialogStore().message

describe('printing through a share', () => {
  it('publishes an unshared task without password, expiry or deposit, then prints its link', async () => {
    expect(await useSharesStore().printEntity('task', 5)).toBe(true)
    const create = sent.find((request) => request.method === 'POST' && request.path === '/api/shares')
    expect(create?.body).toEqual({
      shareable_type: 'task',
      shareable_id: 5,
      can_upload: false,
      dropbox_mode: false,
      allow_overwrite: false,
      password: null,
      expires_at: null,
    })
    const print = sent.at(-1)!
    expect(print.path).toBe('/api/public/shares/fresh/print')
    expect(print.body).toEqual({ share_url: `${window.location.origin}/app/share/fresh` })
    expect(alerted()).toBe(PRINT_QUEUED)
  })

  it('uses the share the item has, matching its id as a number, and sends the session along', async () => {
    listed = [share({ shareable_type: 'note', shareable_id: '5', token: 'other' }), share({ shareable_id: '5', token: 'mine' })]
    const store = useSharesStore()
    await store.fetchShares()
    expect(await store.printEntity('task', 5)).toBe(true)
    expect(sent.some((request) => request.method === 'POST' && request.path === '/api/shares')).toBe(false)
    expect(sent.at(-1)).toMatchObject({ path: '/api/public/shares/mine/print', auth: 'Bearer session-1' })
  })

  it.each([
    ['no share can be made', () => (createStatus = 403), PRINT_NO_LINK],
    ['the server refuses with a reason', () => (printAnswer = json({ error: 'No printer address set' }, 422)), 'No printer address set'],
    ['the server refuses without one', () => (printAnswer = new Response('', { status: 502 })), PRINT_FAILED],
    ['the network fails', () => (printAnswer = () => { throw new TypeError('Failed to fetch') }), 'Failed to fetch'],
  ])('reports it when %s', async (_case, arrange, message) => {
    arrange()
    expect(await useSharesStore().printEntity('task', 5)).toBe(false)
    expect(alerted()).toBe(message)
  })
})

describe('the shares list', () => {
  it('is not asked for without a session', async () => {
    useAuthStore().logout()
    await useSharesStore().fetchShares()
    expect(sent).toEqual([])
  })
})
