// Changes to tasks and task lists, sent as direct requests; each refreshes the workspace views.
import { defineStore } from 'pinia'
import { loadJson, sendChange } from '@core/api'
import { refreshWorkspaceViews } from '@core/shell'
import { reorderFolderItems } from '@folders/api/folders'
import { useFoldersStore } from '@folders/stores/folders'
import * as endpoints from '../api/tasks'
import { taskBody, type TaskForm } from '../lib/taskForm'
import { useDrawersStore } from './drawers'
import { useTaskViewStore } from './taskView'
import type { Task, TaskList } from '../types'

export const useTasksStore = defineStore('tasks', () => {
  const drawers = useDrawersStore()
  const folders = useFoldersStore()

  /** Reloads the views, naming the folder only when it is the one shown. */
  const refreshAfterCreation = (folderId: number) =>
    refreshWorkspaceViews(folderId === folders.shownFolderId() ? folderId : undefined)

  async function toggleTaskCompleted(task: Task): Promise<boolean> {
    const answer = await sendChange(
      endpoints.updateTask(task.id, { completed: !task.completed }),
      'Failed to update task status',
    )
    if (!answer) return false
    task.completed = !task.completed
    await refreshWorkspaceViews()
    return true
  }

  async function deleteTask(task: Pick<Task, 'id'>, confirmText: string): Promise<boolean> {
    if (!(await window.confirm(confirmText))) return false
    if (!(await sendChange(endpoints.deleteTask(task.id), 'Failed to delete task'))) return false
    await refreshWorkspaceViews()
    return true
  }

  async function quickAddToList(listId: number, titles: string[] | string): Promise<boolean> {
    const fallback = Array.isArray(titles) ? 'Failed to add tasks' : 'Failed to add task'
    const ok = await sendChange(endpoints.addTasksToList(listId, titles), fallback)
    if (!ok) return false
    await refreshWorkspaceViews()
    return true
  }

  async function moveTaskIntoList(taskId: number, listId: number): Promise<boolean> {
    const ok = await sendChange(endpoints.moveTaskIntoList(taskId, listId), 'Failed to move task to list')
    if (!ok) return false
    useTaskViewStore().setExpanded(listId, true)
    await refreshWorkspaceViews()
    return true
  }

  /** Saves a top-level order already shown; a failure reloads the items. */
  async function saveTopOrder(folderId: number, folderItemIds: number[]): Promise<boolean> {
    const ok = await sendChange(reorderFolderItems(folderId, folderItemIds), 'Failed to save new order')
    if (!ok) await folders.loadItems(folderId)
    return !!ok
  }

  async function saveNestedOrder(
    folderId: number | null,
    listId: number,
    taskIds: number[],
  ): Promise<boolean> {
    const ok = await sendChange(
      endpoints.reorderListTasks(listId, taskIds),
      'Failed to save nested tasks order',
    )
    if (!ok && folderId != null) await folders.loadItems(folderId)
    return !!ok
  }

  async function convertTaskToList(task: Pick<Task, 'id' | 'title'>): Promise<boolean> {
    const question = `Are you sure you want to convert the task "${task.title}" into a Task List?`
    if (!(await window.confirm(question))) return false
    const ok = await sendChange(endpoints.convertTaskToList(task.id), 'Failed to convert task to Task List.')
    if (!ok) return false
    if (drawers.taskDetails.open) drawers.taskDetails.open = false
    await refreshWorkspaceViews()
    return true
  }

  async function createTask(folderId: number, form: TaskForm): Promise<boolean> {
    const ok = await sendChange(endpoints.createTask(folderId, taskBody(form)), 'Failed to create task')
    if (!ok) return false
    await refreshAfterCreation(folderId)
    return true
  }

  async function saveTaskDetails(taskId: number, form: TaskForm): Promise<boolean> {
    const ok = await sendChange(
      endpoints.updateTask(taskId, taskBody(form, true)),
      'Failed to update task details',
    )
    if (!ok) return false
    await refreshWorkspaceViews()
    return true
  }

  async function createTaskList(folderId: number, title: string, description: string): Promise<boolean> {
    const body = { title: title.trim(), description: description.trim() || null }
    const ok = await sendChange(endpoints.createTaskList(folderId, body), 'Failed to create task list')
    if (!ok) return false
    await refreshAfterCreation(folderId)
    return true
  }

  /** Title and description go exactly as typed. */
  async function saveTaskList(listId: number, title: string, description: string): Promise<boolean> {
    const ok = await sendChange(
      endpoints.updateTaskList(listId, { title, description }),
      'Failed to update task list.',
    )
    if (!ok) return false
    await refreshWorkspaceViews()
    return true
  }

  /** Loads the task and shows it in the task details drawer; a failure is only logged. */
  async function openTaskDetails(task: Pick<Task, 'id'> | number): Promise<void> {
    const id = typeof task === 'number' ? task : task.id
    const record = await loadJson(endpoints.task(id), 'task details')
    if (record) drawers.showTaskDetails(record)
  }

  /** Reloads the record of the task shown in the drawer (its time entries); edited fields stay. */
  async function reloadTaskDetails(): Promise<void> {
    const current = drawers.taskDetails.record
    if (!current) return
    const record = await loadJson(endpoints.task(current.id), 'task details')
    if (record && drawers.taskDetails.record?.id === record.id) drawers.taskDetails.record = record
  }

  function openTaskListDrawer(list: TaskList) {
    drawers.openTaskList(list)
  }

  return {
    toggleTaskCompleted,
    deleteTask,
    quickAddToList,
    moveTaskIntoList,
    saveTopOrder,
    saveNestedOrder,
    convertTaskToList,
    createTask,
    saveTaskDetails,
    createTaskList,
    saveTaskList,
    openTaskDetails,
    reloadTaskDetails,
    openTaskListDrawer,
  }
})
