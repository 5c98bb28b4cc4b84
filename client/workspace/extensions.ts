// Where the later workspace features plug into the folder view, its rows and its menus. An entry
// left empty hides its button or menu entry.
import { ref, shallowRef, type Component } from 'vue'
import type { ItemType } from './types'

export interface WorkspaceActions {
  /** Share settings dialog for an item. */
  openShare?: (type: ItemType | 'folder', id: number) => void
  /** Thermal printing through the item's share; shown only while a printer address is set. */
  thermalPrint?: (type: ItemType | 'folder', record: object) => void
  openNoteDetails?: (noteId: number) => void
  openFileDetails?: (record: object) => void
  openBinderDetails?: (record: object) => void
  createNote?: (folderId: number) => void
  createFile?: (folderId: number) => void
  createBinder?: (folderId: number) => void
  /** Deletion of files and binders; resolves to true on success. */
  deleteFile?: (id: number) => Promise<boolean>
  deleteBinder?: (id: number) => Promise<boolean>
}

export const workspaceActions: WorkspaceActions = {}

/** Components shown in task rows and drawers by the time and recipe features. */
export const workspaceParts = {
  /** Props: task. The start/pause button with its overrun mark. */
  timerButton: shallowRef<Component | null>(null),
  /** Props: task. The Time cell; the tracked total is shown without it. */
  timeCell: shallowRef<Component | null>(null),
  /** Props: task, location. The Sel cell of collection mode. */
  selCell: shallowRef<Component | null>(null),
  /** The collection-mode toggle of the folder header. */
  collectionToggle: shallowRef<Component | null>(null),
  /** Props: folder. The "Time Budget & Tracking" tab of the folder details drawer. */
  folderTimeTab: shallowRef<Component | null>(null),
  /** Props: task. The "Time Tracking" tab of the task details drawer. */
  taskTimeTab: shallowRef<Component | null>(null),
  /** Extra content of the documents section cards. Props: entry. */
  cardExtras: shallowRef<Component | null>(null),
}

/** Whether collection mode is on (recipes). */
export const collectionMode = ref(false)

/** The thermal printer address from the user settings; empty when none is set. */
export const thermalPrinterUrl = ref('')

/** Reloaders that `refreshWorkspaceViews` runs besides the folder view's own. */
export const workspaceReloaders = {
  /** The all-tasks list, when its tab is active. */
  allTasks: null as null | (() => unknown),
  /** The shares list. */
  shares: null as null | (() => unknown),
}


/** Sidebar parts of other features: the plan usage box and the timers widget. */
export const sidebarParts = {
  planUsage: shallowRef<Component | null>(null),
  timersWidget: shallowRef<Component | null>(null),
}

/** Number of tasks in the recipe basket, shown as a badge on the Recipes row. */
export const basketCount = ref(0)
