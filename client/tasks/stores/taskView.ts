// View state of the tasks section that outlives a folder tab: the filters and sort (in memory),
// the expanded task lists (kept under `expanded-task-lists`) and the one list in bulk mode.
import { defineStore } from 'pinia'
import { reactive, ref } from 'vue'
import type { TaskView } from '../lib/displayedEntries'

const KEY = 'expanded-task-lists'

function readExpanded(): Record<string, boolean> {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(KEY) ?? '{}')
    return parsed && typeof parsed === 'object' && !Array.isArray(parsed)
      ? (parsed as Record<string, boolean>)
      : {}
  } catch {
    return {}
  }
}

export const useTaskViewStore = defineStore('taskView', () => {
  const filters = reactive<TaskView>({ priority: 'all', tag: 'all', sort: 'default' })
  const expandedLists = reactive<Record<string, boolean>>(readExpanded())
  const bulkListId = ref<number | null>(null)

  const isExpanded = (listId: number) => expandedLists[String(listId)] === true

  function setExpanded(listId: number, expanded: boolean) {
    expandedLists[String(listId)] = expanded
    localStorage.setItem(KEY, JSON.stringify(expandedLists))
  }

  /** Back to the start state when the workspace opens anew. */
  function reset() {
    Object.assign(filters, { priority: 'all', tag: 'all', sort: 'default' })
    bulkListId.value = null
    const stored = readExpanded()
    for (const key of Object.keys(expandedLists)) delete expandedLists[key]
    Object.assign(expandedLists, stored)
  }

  return { filters, expandedLists, bulkListId, isExpanded, setExpanded, reset }
})
