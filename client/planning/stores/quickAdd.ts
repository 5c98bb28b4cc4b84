// The quick-add bar and the add wizard of the all-tasks view: new tasks without opening a folder,
// one, several (optionally gathered into a new list), or spread over working days by the wizard.
import { defineStore } from 'pinia'
import { reactive, ref, watch } from 'vue'
import { sendChange } from '@core/api'
import { refreshWorkspaceViews } from '@core/shell'
import { localDay } from '@core/lib/dates'
import { useDialogStore } from '@core/stores/dialog'
import { useWorkspaceStore } from '@core/stores/workspace'
import { splitTitles } from '@tasks/lib/quickAdd'
import { createFolderTasks } from '../api/allTasks'
import { gatheringListTitle, wizardRows, wizardTasks } from '../lib/quickAdd'
import { autoSchedule } from '../lib/scheduling'
import { useAllTasksStore } from './allTasks'
import type { ScheduleSettings, WizardRow } from '../types'

export const useQuickAddStore = defineStore('allTasksQuickAdd', () => {
  const list = useAllTasksStore()
  const workspace = useWorkspaceStore()
  const dialog = useDialogStore()

  /** The folder new tasks go to while no folder filter is set. */
  const folderId = ref<number | null>(null)
  const bulk = ref(false)
  const text = ref('')
  const aggregate = ref(false)
  const listName = ref('')
  const busy = ref(false)

  const wizard = reactive({ open: false, busy: false, rows: [] as WizardRow[] })
  const schedule = reactive<ScheduleSettings>({ startDate: localDay(), capacityHours: 8, skipWeekends: true })

  // The first folder of the workspace becomes the quick-add folder until one is chosen.
  watch(
    () => workspace.folders,
    (folders) => {
      if (folderId.value === null && folders.length > 0) folderId.value = folders[0].id
    },
    { immediate: true },
  )

  const targetFolder = () => list.settings.folderId ?? folderId.value

  function clearEntry() {
    text.value = ''
    aggregate.value = false
    listName.value = ''
  }

  /** Adds the typed task, or one task per line in bulk mode. Resolves true once added. */
  async function quickAddTasks(): Promise<boolean> {
    if (busy.value || !text.value.trim()) return false
    const folder = targetFolder()
    if (folder === null) {
      void dialog.alert('Please select a folder to add the task(s) to.')
      return false
    }
    let body: Parameters<typeof createFolderTasks>[1] = { title: text.value.trim() }
    if (bulk.value) {
      const titles = splitTitles(text.value)
      if (titles.length === 0) return false
      body = { titles, task_list_title: gatheringListTitle(aggregate.value, listName.value) }
    }
    busy.value = true
    try {
      if (!(await sendChange(createFolderTasks(folder, body), 'Failed to create task(s)'))) return false
    } finally {
      busy.value = false
    }
    clearEntry()
    await refreshWorkspaceViews()
    return true
  }

  /** Sets the dates of the wizard's rows in place (a field being typed in keeps its row). */
  function autoScheduleTasks() {
    autoSchedule(wizard.rows, schedule, list.userId).forEach((scheduled, index) => {
      wizard.rows[index].planned_date = scheduled.planned_date
      wizard.rows[index].due_date = scheduled.due_date
    })
  }

  /** Turns the typed lines into wizard rows, schedules them and opens the wizard. */
  function openAddWizard() {
    if (!text.value.trim()) {
      void dialog.alert('Please enter some tasks (one per line) in the textarea first.')
      return
    }
    wizard.rows = wizardRows(text.value, list.userId)
    autoScheduleTasks()
    wizard.open = true
  }

  function removeWizardRow(index: number) {
    wizard.rows.splice(index, 1)
  }

  /** Saves the wizard's rows; on success the entry and the rows are cleared and the wizard closes. */
  async function saveWizardTasks(): Promise<boolean> {
    if (wizard.busy) return false
    const folder = targetFolder()
    if (folder === null) {
      void dialog.alert('Please select a folder to add the tasks to.')
      return false
    }
    const tasks = wizardTasks(wizard.rows)
    if (tasks.length === 0) {
      void dialog.alert('No tasks to save.')
      return false
    }
    const body = { tasks, task_list_title: gatheringListTitle(aggregate.value, listName.value) }
    wizard.busy = true
    try {
      if (!(await sendChange(createFolderTasks(folder, body), 'Failed to save tasks via wizard.'))) return false
    } finally {
      wizard.busy = false
    }
    clearEntry()
    wizard.open = false
    wizard.rows = []
    await refreshWorkspaceViews(folder)
    return true
  }

  return {
    folderId,
    bulk,
    text,
    aggregate,
    listName,
    busy,
    wizard,
    schedule,
    quickAddTasks,
    autoScheduleTasks,
    openAddWizard,
    removeWizardRow,
    saveWizardTasks,
  }
})
