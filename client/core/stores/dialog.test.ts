import { beforeEach, describe, expect, it } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { isDestructive, useDialogStore } from './dialog'

beforeEach(() => setActivePinia(createPinia()))

describe('dialog store', () => {
  it('opens an alert with its default title and settles with the answer', async () => {
    const dialog = useDialogStore()
    const answer = dialog.alert('Saved')
    expect(dialog).toMatchObject({ isOpen: true, type: 'alert', title: 'Alert', message: 'Saved' })
    dialog.close(true)
    await expect(answer).resolves.toBe(true)
    expect(dialog.isOpen).toBe(false)
    expect(dialog.resolve).toBeNull()
  })

  it('answers false when closed without a result, and a confirm keeps its title', async () => {
    const dialog = useDialogStore()
    const answer = dialog.confirm('Really?', 'Delete')
    expect(dialog.title).toBe('Delete')
    dialog.close()
    await expect(answer).resolves.toBe(false)
  })

  it('a second box answers the open one with false and replaces it', async () => {
    const dialog = useDialogStore()
    const first = dialog.confirm('First?')
    const second = dialog.alert('Second')
    await expect(first).resolves.toBe(false)
    expect(dialog).toMatchObject({ isOpen: true, type: 'alert', message: 'Second', title: 'Alert' })
    dialog.close(true)
    await expect(second).resolves.toBe(true)
  })

  it('settles each promise once; closing without a pending box only hides it', async () => {
    const dialog = useDialogStore()
    const answer = dialog.confirm('Go?')
    dialog.close(true)
    dialog.close(false)
    await expect(answer).resolves.toBe(true)
    expect(dialog.isOpen).toBe(false)
  })
})

describe('destructive confirmation', () => {
  it.each([
    ['Are you sure you want to permanently empty the trash bin?', '', true],
    ['Spostare nel cestino?', '', true],
    ['Elimina questa ricetta?', '', true],
    ['Proceed?', 'Delete', true],
    ['Proceed?', 'Elimina', true],
    ['Save the changes?', 'Confirm', false],
    ['Proceed?', 'Empty', false],
  ])('%s / %s → %s', (message, title, expected) => {
    expect(isDestructive(message, title)).toBe(expected)
  })
})
