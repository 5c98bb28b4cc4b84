import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { useFoldersStore } from './folders'
import { useDialogStore } from '@core/stores/dialog'

const json = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } })

beforeEach(() => {
  setActivePinia(createPinia())
  localStorage.clear()
})

describe('folders store', () => {
  it('drops an item answer that arrives after another folder was opened', async () => {
    const answers: Record<string, (r: Response) => void> = {}
    vi.stubGlobal(
      'fetch',
      vi.fn((url: string) => new Promise<Response>((resolve) => (answers[url.replace(/^.*\/api/, '/api')] = resolve))),
    )
    const store = useFoldersStore()
    const first = store.loadItems(1)
    const second = store.loadItems(2)
    answers['/api/folders/2/items']!(json([{ id: 20, item_type: 'task', item_id: 2, details: {} }]))
    await second
    answers['/api/folders/1/items']!(json([{ id: 10, item_type: 'task', item_id: 1, details: {} }]))
    await first
    expect(store.folderItems.map((item) => item.id)).toEqual([20])
    expect(store.itemsFolderId).toBe(2)
    vi.unstubAllGlobals()
  })

  it('saves custom field rows as an object, and shows a refusal in an alert', async () => {
    const sent: unknown[] = []
    vi.stubGlobal(
      'fetch',
      vi.fn(async (_url: string, init: RequestInit) => {
        if (init.method === 'PUT') {
          sent.push(JSON.parse(String(init.body)))
          return sent.length === 1 ? json({ folder: { id: 3, title: 'X' } }) : json({ error: 'Title taken' }, 422)
        }
        return json([])
      }),
    )
    const store = useFoldersStore()
    const dialog = useDialogStore()
    const rows = [
      { key: ' a ', value: '1' },
      { key: '', value: 'x' },
      { key: 'a', value: '2' },
    ]
    expect(await store.updateFolder(3, { title: 'X', custom_fields: rows })).toEqual({ id: 3, title: 'X' })
    expect(sent[0]).toEqual({ title: 'X', custom_fields: { a: '2' } })
    expect(await store.updateFolder(3, { title: 'Y' })).toBeNull()
    expect(dialog.isOpen).toBe(true)
    expect(dialog.message).toBe('Title taken')
    vi.unstubAllGlobals()
  })
})
