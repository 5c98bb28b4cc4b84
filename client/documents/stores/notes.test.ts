import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { useTabsStore } from '@core/stores/tabs'
import { useNotesStore } from './notes'

const json = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } })

const record = {
  id: 7,
  title: 'Plan',
  content: '# Plan',
  description: 'About it',
  custom_fields: { Status: 'Open', Owner: 'Ada' },
}

let puts: unknown[]
let refuse: boolean

beforeEach(() => {
  setActivePinia(createPinia())
  localStorage.clear()
  puts = []
  refuse = false
  useAuthStore().user = { id: 1, role: 'member' } as never
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      if (init.method === 'PUT') {
        if (refuse) return json({ error: 'Database is busy' }, 503)
        const body = JSON.parse(String(init.body)) as object
        puts.push(body)
        return json({ note: { ...record, ...body } })
      }
      if (String(url).endsWith('/api/notes/7')) return json(record)
      return json([])
    }),
  )
})
afterEach(() => vi.unstubAllGlobals())

describe('notes store', () => {
  it('round-trips custom field rows: loaded in order, edited, sent as an object', async () => {
    const notes = useNotesStore()
    await notes.loadNote(7)
    expect(notes.rows).toEqual([
      { key: 'Status', value: 'Open' },
      { key: 'Owner', value: 'Ada' },
    ])
    notes.rows.push({ key: ' Status ', value: 'Done ' }, { key: '  ', value: 'dropped' })
    notes.description = '   '
    await notes.saveNote()
    expect(puts).toEqual([
      { title: 'Plan', content: '# Plan', description: null, custom_fields: { Status: 'Done', Owner: 'Ada' } },
    ])

    notes.rows = [{ key: '', value: 'x' }]
    await notes.saveNote()
    expect(puts[1]).toMatchObject({ custom_fields: null })
  })

  it('renames the tab after a save that changed the title, with the title trimmed', async () => {
    const tabs = useTabsStore()
    tabs.openTab('note_7', 'Plan', 'note', { noteId: 7 })
    const notes = useNotesStore()
    await notes.loadNote(7)
    const refreshed = vi.fn()
    window.addEventListener('refresh-folders', refreshed)
    notes.title = '  Plan B '
    await notes.saveNote()
    window.removeEventListener('refresh-folders', refreshed)
    expect(tabs.tabs[0]!.title).toBe('Plan B')
    expect(refreshed).toHaveBeenCalledTimes(1)
  })

  it('keeps an edit whose save failed, says so, and brings it back on the next load', async () => {
    const notes = useNotesStore()
    await notes.loadNote(7)
    notes.content = '# Plan\n\nnew paragraph'
    refuse = true
    expect(await notes.saveNote()).toBeNull()
    const dialog = useDialogStore()
    expect(dialog.isOpen).toBe(true)
    expect(dialog.message).toContain('Database is busy')
    expect(dialog.message).toContain('edits are kept')

    await notes.loadNote(7)
    expect(notes.content).toBe('# Plan\n\nnew paragraph')
    refuse = false
    await notes.saveNote()
    await notes.loadNote(7)
    expect(notes.content).toBe('# Plan')
  })

  it('saves on leaving only for a writer and only the loaded note', async () => {
    const notes = useNotesStore()
    await notes.loadNote(7)
    await notes.saveOnLeave(8)
    expect(puts).toHaveLength(0)
    useAuthStore().user = { id: 2, role: 'guest' } as never
    await notes.saveOnLeave(7)
    expect(puts).toHaveLength(0)
    useAuthStore().user = { id: 1, role: 'admin' } as never
    await notes.saveOnLeave(7)
    expect(puts).toHaveLength(1)
  })
})
