// The one floating menu of the application, kept inside the window.
import { defineStore } from 'pinia'
import { ref } from 'vue'

export interface MenuItem {
  label: string
  icon?: string
  action: () => unknown
  disabled?: boolean
  danger?: boolean
}

export const MENU_WIDTH = 180
export const MENU_ITEM_HEIGHT = 32
export const MENU_PADDING = 8
export const MENU_MARGIN = 10

/** Where a menu of `count` items opens for a pointer at (x, y) in a window of the given size. */
export function placeMenu(
  x: number,
  y: number,
  count: number,
  width: number,
  height: number,
): { x: number; y: number } {
  const menuHeight = count * MENU_ITEM_HEIGHT + MENU_PADDING
  let left = x
  let top = y
  if (left + MENU_WIDTH > width) left = width - MENU_WIDTH - MENU_MARGIN
  if (top + menuHeight > height) top = height - menuHeight - MENU_MARGIN
  return { x: Math.max(MENU_MARGIN, left), y: Math.max(MENU_MARGIN, top) }
}

export const useContextMenuStore = defineStore('contextMenu', () => {
  const isOpen = ref(false)
  const x = ref(0)
  const y = ref(0)
  const items = ref<MenuItem[]>([])

  function open(event: MouseEvent | null | undefined, menuItems: MenuItem[]) {
    event?.preventDefault()
    event?.stopPropagation()
    const place = placeMenu(
      event?.clientX ?? 0,
      event?.clientY ?? 0,
      menuItems.length,
      window.innerWidth,
      window.innerHeight,
    )
    x.value = place.x
    y.value = place.y
    items.value = menuItems
    isOpen.value = true
  }

  function close() {
    isOpen.value = false
  }

  return { isOpen, x, y, items, open, close }
})
