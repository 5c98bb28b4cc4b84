// The sidebar's width, dragged by its handle and kept in local storage.
import { onUnmounted, ref } from 'vue'

const KEY = 'sidebar-width'
export const SIDEBAR_MIN = 150
export const SIDEBAR_MAX = 500
const SIDEBAR_DEFAULT = 200

export const clampSidebarWidth = (width: number) => Math.min(SIDEBAR_MAX, Math.max(SIDEBAR_MIN, width))

function storedWidth(): number {
  const width = Number.parseInt(localStorage.getItem(KEY) ?? '', 10)
  return Number.isNaN(width) ? SIDEBAR_DEFAULT : width
}

export function useSidebarWidth() {
  const width = ref(storedWidth())
  const dragging = ref(false)

  function onMove(event: PointerEvent) {
    width.value = clampSidebarWidth(event.clientX)
  }

  function stop() {
    if (!dragging.value) return
    dragging.value = false
    document.body.style.userSelect = ''
    window.removeEventListener('pointermove', onMove)
    window.removeEventListener('pointerup', stop)
    localStorage.setItem(KEY, String(Math.round(width.value)))
  }

  function start(event: PointerEvent) {
    event.preventDefault()
    dragging.value = true
    document.body.style.userSelect = 'none'
    window.addEventListener('pointermove', onMove)
    window.addEventListener('pointerup', stop)
  }

  onUnmounted(stop)
  return { width, dragging, start }
}
