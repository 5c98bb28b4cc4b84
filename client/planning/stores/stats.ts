// The statistics' data and the figures derived from it. A load asks for the folders, the tasks and
// the daily summary in turn, then for every folder's time summary at once; the figures are
// recomputed only when their inputs change.
import { defineStore } from 'pinia'
import { computed, ref, shallowRef } from 'vue'
import { request, type Folder } from '@core/api'
import { useTimeEntriesStore } from '@time/stores/timeEntries'
import * as endpoints from '../api/overview'
import {
  completion,
  dailySeries,
  folderRows,
  overdueCount,
  periodDays,
  tasksOfPeriod,
  totalSeconds,
  type StatsRange,
} from '../lib/statistics'
import type { WorkspaceTask } from '../api/overview'

export const useStatsStore = defineStore('stats', () => {
  const timeEntries = useTimeEntriesStore()

  const loading = ref(true)
  const range = ref<StatsRange>('7days')
  const folders = shallowRef<Folder[]>([])
  const tasks = shallowRef<WorkspaceTask[]>([])
  const summary = shallowRef<Record<string, number>>({})
  const folderSeconds = shallowRef<ReadonlyMap<number, number>>(new Map())
  /** The date the period ends, taken when the figures were loaded. */
  const today = ref(new Date())
  let loadNumber = 0

  async function load(): Promise<void> {
    const mine = ++loadNumber
    const current = () => mine === loadNumber
    loading.value = true
    try {
      const folderList = await request(endpoints.folders())
      if (!current()) return
      folders.value = Array.isArray(folderList) ? folderList : []
      const taskList = await request(endpoints.workspaceTasks())
      if (!current()) return
      tasks.value = Array.isArray(taskList) ? taskList : []
      const daySeconds = await timeEntries.fetchDailySummary()
      if (!current()) return
      if (!daySeconds) throw new Error('the daily summary could not be loaded')
      summary.value = daySeconds
      const seconds = await Promise.all(
        folders.value.map(async (folder) => {
          const answer = await timeEntries.loadFolderSummary(folder.id)
          return [folder.id, answer?.total_seconds_consumed ?? 0] as const
        }),
      )
      if (!current()) return
      folderSeconds.value = new Map(seconds)
      today.value = new Date()
    } catch (error) {
      if (current()) console.error('Failed to load stats data:', error)
    } finally {
      if (current()) loading.value = false
    }
  }

  function chooseRange(next: StatsRange) {
    range.value = next
    void load()
  }

  const days = computed(() => periodDays(range.value, today.value))
  const periodTasks = computed(() => tasksOfPeriod(tasks.value, days.value))
  const completionFigures = computed(() => completion(periodTasks.value))
  const overdue = computed(() => overdueCount(tasks.value, today.value))
  const series = computed(() => dailySeries(summary.value, days.value))
  const trackedSeconds = computed(() => totalSeconds(series.value))
  const rows = computed(() => folderRows(folders.value, folderSeconds.value, periodTasks.value))

  return {
    loading,
    range,
    folders,
    tasks,
    summary,
    folderSeconds,
    today,
    load,
    chooseRange,
    days,
    periodTasks,
    completion: completionFigures,
    overdue,
    series,
    trackedSeconds,
    rows,
  }
})
