import { beforeEach, describe, expect, it } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { useSettingsStore } from '@core/stores/settings'
import { useRecipesStore } from './recipes'
import type { BasketTask } from '../types'

const task = (id: number, title = `Task ${id}`) => ({ id, title, completed: false, location: 'Kitchen' }) as BasketTask

describe('collection basket', () => {
  beforeEach(() => setActivePinia(createPinia()))

  it('keeps one entry per task, wherever it is ticked', () => {
    const store = useRecipesStore()
    store.toggleCollectionMode()
    store.addToBasket(task(1))
    store.addToBasket(task(2))
    store.addToBasket({ ...task(1, 'Same task seen in All Tasks'), location: 'Workspace' })
    expect(store.basketTasks.map((t) => [t.id, t.location])).toEqual([[1, 'Kitchen'], [2, 'Kitchen']])
    expect(store.isInBasket(1)).toBe(true)
    store.removeFromBasket(1)
    expect(store.isInBasket(1)).toBe(false)
    expect(store.basketCount).toBe(1)
  })

  it('empties the basket when the mode goes off, and starts empty when it comes back', async () => {
    const store = useRecipesStore()
    const shared = useSettingsStore()
    store.toggleCollectionMode()
    for (const id of [1, 2, 3, 4, 5]) store.addToBasket(task(id))
    await Promise.resolve()
    expect(shared.basketCount).toBe(5)
    expect(shared.collectionMode).toBe(true)
    store.toggleCollectionMode()
    await Promise.resolve()
    expect(store.basketTasks).toEqual([])
    expect(shared.basketCount).toBe(0)
    expect(shared.collectionMode).toBe(false)
    store.toggleCollectionMode()
    expect(store.isCollectionMode).toBe(true)
    expect(store.basketCount).toBe(0)
  })
})
