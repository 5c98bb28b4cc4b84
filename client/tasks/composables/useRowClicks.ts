// Clicks on a task row: a click opens the task details. In Collection Mode a double click
// collects the task, so a click opens the details only once no second click has followed.
import { onUnmounted } from 'vue'
import { shell } from '@core/shell'
import { useRowContext } from './useRowContext'
import type { Task } from '../types'

const DOUBLE_CLICK_MS = 250

export function useRowClicks(task: () => Task, location: () => string) {
  const { tasks, appSettings } = useRowContext()
  const actions = shell.itemActions
  let pendingOpen: ReturnType<typeof setTimeout> | undefined
  const collecting = () => appSettings.collectionMode && !!actions.collectTask

  function onClick() {
    if (!collecting()) {
      void tasks.openTaskDetails(task())
      return
    }
    if (pendingOpen !== undefined) return
    pendingOpen = setTimeout(() => {
      pendingOpen = undefined
      void tasks.openTaskDetails(task())
    }, DOUBLE_CLICK_MS)
  }

  function onDoubleClick(event: MouseEvent) {
    if (!collecting() || (event.target as HTMLElement).closest('button, input, a, select, textarea')) return
    window.getSelection()?.removeAllRanges() // the double click also selected a word of the title
    clearTimeout(pendingOpen)
    pendingOpen = undefined
    actions.collectTask?.(task(), location())
  }
  onUnmounted(() => clearTimeout(pendingOpen))

  return { onClick, onDoubleClick }
}
