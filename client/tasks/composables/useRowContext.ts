// What every task row needs from its surroundings, gathered once by the table instead of once per
// row: the menus, the stores and the drag controller. Rows outside a table make their own.
import { computed, inject, provide, type ComputedRef, type InjectionKey } from 'vue'
import { useItemMenus } from '@folders/composables/useItemMenus'
import { useSettingsStore } from '@core/stores/settings'
import { useWorkspace } from '@core/composables/useWorkspace'
import { useFoldersStore } from '@folders/stores/folders'
import { useTaskSettingsStore } from '../stores/taskSettings'
import { useTasksStore } from '../stores/tasks'
import { useTaskDrag, type DragController } from './useTaskDrag'

export interface RowContext {
  menus: ReturnType<typeof useItemMenus>
  settings: ReturnType<typeof useTaskSettingsStore>
  tasks: ReturnType<typeof useTasksStore>
  folders: ReturnType<typeof useFoldersStore>
  appSettings: ReturnType<typeof useSettingsStore>
  /** Ids of the tasks that have a public link. */
  sharedTasks: ComputedRef<Set<number>>
  /** Ids of the task lists that have a public link. */
  sharedLists: ComputedRef<Set<number>>
  drag: DragController | null
}

const KEY: InjectionKey<RowContext> = Symbol('taskRowContext')

function sharedIds(kind: 'task' | 'task_list') {
  const { shares } = useWorkspace()
  return computed(
    () => new Set(shares.value.filter((share) => share.shareable_type === kind).map((share) => Number(share.shareable_id))),
  )
}

const makeContext = (drag: DragController | null): RowContext => ({
  menus: useItemMenus(),
  sharedTasks: sharedIds('task'),
  sharedLists: sharedIds('task_list'),
  settings: useTaskSettingsStore(),
  tasks: useTasksStore(),
  folders: useFoldersStore(),
  appSettings: useSettingsStore(),
  drag,
})

/** Called by the table that also created `drag` (a component cannot inject what it provides);
 *  a table without drag and drop passes null. */
export function useRowContextRoot(drag: DragController | null): RowContext {
  const context = makeContext(drag)
  provide(KEY, context)
  return context
}

export function useRowContext(): RowContext {
  return inject(KEY, null) ?? makeContext(useTaskDrag())
}
