import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { placeMenu, useContextMenuStore } from './contextMenu'

describe('context menu placement', () => {
  it.each([
    // pointer, items, window, expected
    [[100, 100], 4, [800, 600], [100, 100]],
    [[790, 590], 4, [800, 600], [610, 454]],
    [[790, 20], 2, [800, 600], [610, 20]],
    [[3, 2], 2, [800, 600], [10, 10]],
    [[50, 300], 30, [800, 600], [50, 10]],
    [[100, 100], 2, [150, 400], [10, 100]],
  ])('pointer %j with %i items in %j opens at %j', ([x, y], count, [width, height], expected) => {
    const place = placeMenu(x, y, count, width, height)
    expect([place.x, place.y]).toEqual(expected)
  })
})

describe('context menu store', () => {
  beforeEach(() => setActivePinia(createPinia()))

  it('suppresses the platform menu, places itself and replaces an open menu', () => {
    const menu = useContextMenuStore()
    const event = new MouseEvent('contextmenu', { clientX: 20, clientY: 30, cancelable: true, bubbles: true })
    const stop = vi.spyOn(event, 'stopPropagation')
    menu.open(event, [{ label: 'One', action: () => {} }])
    expect(event.defaultPrevented).toBe(true)
    expect(stop).toHaveBeenCalled()
    expect(menu).toMatchObject({ isOpen: true, x: 20, y: 30 })

    menu.open(null, [{ label: 'Two', action: () => {} }])
    expect(menu).toMatchObject({ x: 10, y: 10 })
    expect(menu.items.map((item) => item.label)).toEqual(['Two'])
    menu.close()
    expect(menu.isOpen).toBe(false)
  })
})
