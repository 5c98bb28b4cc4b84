import { afterEach, beforeEach, describe, expect, it } from 'vitest'
import { mount, type VueWrapper } from '@vue/test-utils'
import { defineComponent, h } from 'vue'
import { useSidebarWidth } from './useSidebarWidth'

let wrapper: VueWrapper | undefined
let sidebar: ReturnType<typeof useSidebarWidth>

function mountSidebar() {
  wrapper = mount(
    defineComponent(() => {
      sidebar = useSidebarWidth()
      return () => h('div')
    }),
  )
}

const pointer = (type: string, clientX: number) =>
  new PointerEvent(type, { clientX, bubbles: true, cancelable: true })

beforeEach(() => localStorage.clear())
afterEach(() => wrapper?.unmount())

describe('sidebar width', () => {
  it('starts at 200 px, or at the stored width', () => {
    mountSidebar()
    expect(sidebar.width.value).toBe(200)
    wrapper!.unmount()
    localStorage.setItem('sidebar-width', '320')
    mountSidebar()
    expect(sidebar.width.value).toBe(320)
  })

  it.each([
    [90, 150],
    [333, 333],
    [900, 500],
  ])('a drag to x = %i gives %i px, stored on release with selection back on', (x, expected) => {
    mountSidebar()
    sidebar.start(pointer('pointerdown', 200))
    expect(document.body.style.userSelect).toBe('none')
    window.dispatchEvent(pointer('pointermove', x))
    expect(sidebar.width.value).toBe(expected)
    expect(localStorage.getItem('sidebar-width')).toBeNull()
    window.dispatchEvent(pointer('pointerup', x))
    expect(localStorage.getItem('sidebar-width')).toBe(String(expected))
    expect(document.body.style.userSelect).toBe('')
    window.dispatchEvent(pointer('pointermove', 250))
    expect(sidebar.width.value).toBe(expected)
  })
})
