// Drag and drop of the tasks section. A drag starts only from a row's handle: a press anywhere
// else disarms it. Rows are known by their drag key (lib/dragKeys).
import { inject, onMounted, onUnmounted, provide, reactive, type InjectionKey } from 'vue'
import { listOfKey } from '../lib/dragKeys'

export interface DragState {
  dragging: string | null
  target: string | null
}

export interface DragController {
  state: DragState
  start: (key: string, event: DragEvent) => void
  over: (key: string, event: DragEvent) => void
  leave: (key: string) => void
  drop: (key: string, event: DragEvent) => void
  end: () => void
}

const KEY: InjectionKey<DragController> = Symbol('taskDrag')

/** Created (and provided) by the tasks section; `onDrop` gets the dragged and the target key. */
export function useTaskDragRoot(onDrop: (dragged: string, target: string) => void): DragController {
  const state = reactive<DragState>({ dragging: null, target: null })
  let armed = false

  const arm = (event: MouseEvent) => {
    armed = !!(event.target as HTMLElement | null)?.closest?.('.drag-handle')
  }
  onMounted(() => window.addEventListener('mousedown', arm, true))
  onUnmounted(() => window.removeEventListener('mousedown', arm, true))

  // Nested rows accept only drags from their own list; top-level rows only top-level drags.
  const accepts = (key: string) => state.dragging !== null && listOfKey(key) === listOfKey(state.dragging)

  const controller: DragController = {
    state,
    start(key, event) {
      if (!armed) {
        event.preventDefault()
        return
      }
      event.stopPropagation()
      state.dragging = key
      if (event.dataTransfer) {
        event.dataTransfer.effectAllowed = 'move'
        event.dataTransfer.setData('text/plain', key)
      }
    },
    over(key, event) {
      if (!accepts(key)) return
      event.preventDefault()
      event.stopPropagation()
      if (event.dataTransfer) event.dataTransfer.dropEffect = 'move'
      state.target = key === state.dragging ? null : key
    },
    leave(key) {
      if (state.target === key) state.target = null
    },
    drop(key, event) {
      if (!accepts(key)) return
      event.preventDefault()
      event.stopPropagation()
      const dragged = state.dragging
      controller.end()
      if (dragged && dragged !== key) onDrop(dragged, key)
    },
    end() {
      state.dragging = null
      state.target = null
      armed = false
    },
  }
  provide(KEY, controller)
  return controller
}

export function useTaskDrag(): DragController | null {
  return inject(KEY, null)
}
