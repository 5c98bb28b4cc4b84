// Which task drawer is open, and with what. The drawers themselves are mounted once for
// the whole workspace (WorkspaceDrawers), so every view that shows tasks can open them.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import type { Task, TaskList } from '../types'

export const useDrawersStore = defineStore('taskDrawers', () => {
  /** New task drawer: open, its folder (or null) and its planned date. */
  const newTask = ref<{ open: boolean; folderId: number | null; plannedDate: string }>({
    open: false,
    folderId: null,
    plannedDate: '',
  })
  const newTaskList = ref<{ open: boolean; folderId: number | null }>({ open: false, folderId: null })
  const taskList = ref<{ open: boolean; record: TaskList | null }>({ open: false, record: null })
  /** The task details drawer keeps its record until it is opened for another task. */
  const taskDetails = ref<{ open: boolean; record: Task | null; opening: number }>({
    open: false,
    record: null,
    opening: 0,
  })

  function openNewTask(folderId: number | null, plannedDate = '') {
    newTask.value = { open: true, folderId, plannedDate }
  }
  function openNewTaskList(folderId: number | null) {
    newTaskList.value = { open: true, folderId }
  }
  function openTaskList(record: TaskList) {
    taskList.value = { open: true, record }
  }
  function showTaskDetails(record: Task) {
    taskDetails.value = { open: true, record, opening: taskDetails.value.opening + 1 }
  }

  return {
    newTask,
    newTaskList,
    taskList,
    taskDetails,
    openNewTask,
    openNewTaskList,
    openTaskList,
    showTaskDetails,
  }
})
