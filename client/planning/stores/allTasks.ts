// The all-tasks list: every task of the workspace, the stored view settings, the search and the
// collapsed groups, and what they leave to show.
import { defineStore } from 'pinia'
import { computed, markRaw, reactive, ref, shallowRef, watch } from 'vue'
import { loadJson } from '@core/api'
import { useAuthStore } from '@core/stores/auth'
import { useTabsStore } from '@core/stores/tabs'
import { useTaskSettingsStore } from '@tasks/stores/taskSettings'
import { allTasks } from '../api/allTasks'
import { filterTasks, groupTasks } from '../lib/allTasksList'
import { readSettings, writeSettings } from '../lib/viewSettings'
import type { AllTask, AllTasksSettings } from '../types'

export const ALL_TASKS_TAB = 'all_tasks'

export const useAllTasksStore = defineStore('allTasks', () => {
  const auth = useAuthStore()
  const taskSettings = useTaskSettingsStore()

  /** The list as last loaded. Shallow: 5,000 records are not made reactive one by one. */
  const tasks = shallowRef<AllTask[]>([])
  const loading = ref(false)
  const loaded = ref(false)
  const settings = reactive<AllTasksSettings>(readSettings(localStorage))
  const search = ref('')
  /** Collapsed groups by group key; every group starts expanded. */
  const collapsed = reactive<Record<string, boolean>>({})

  watch(
    () => ({ ...settings }),
    (now, before) => writeSettings(localStorage, now, before),
  )

  const userId = computed(() => auth.user?.id ?? null)
  const priorityOrder = computed(
    () => new Map(taskSettings.priorities.map((priority) => [priority.id, priority.order])),
  )
  // Raw on purpose: read through the store, a plain array would be wrapped task by task (5,000
  // proxies and as many tracked reads at each change); a row makes its own task reactive.
  const filtered = computed(() =>
    markRaw(filterTasks(tasks.value, settings, search.value, userId.value, priorityOrder.value)),
  )
  const groups = computed(() => markRaw(groupTasks(filtered.value, settings.grouping)))

  let latest = 0
  /** Loads the list; a failure is logged and the previous list stays. */
  async function loadAllTasks(): Promise<void> {
    const call = ++latest
    loading.value = true
    try {
      const list = await loadJson(allTasks(), 'all tasks')
      if (call !== latest) return
      if (Array.isArray(list)) {
        tasks.value = list
        loaded.value = true
      }
    } finally {
      if (call === latest) loading.value = false
    }
  }

  /** After a change made in a workspace view: reloads while the all-tasks tab is the active one. */
  async function reloadIfShown(): Promise<void> {
    if (useTabsStore().activeTab?.type === ALL_TASKS_TAB) await loadAllTasks()
  }

  function toggleGroup(key: string) {
    collapsed[key] = !collapsed[key]
  }

  return {
    tasks,
    loading,
    loaded,
    settings,
    search,
    collapsed,
    userId,
    filtered,
    groups,
    loadAllTasks,
    reloadIfShown,
    toggleGroup,
  }
})
