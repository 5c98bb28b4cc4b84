// What every task row needs from its surroundings, gathered once by the table instead of once per
// row: the menus, the priority list and the drag controller. Rows outside a table make their own.
import { inject, provide, type InjectionKey } from 'vue'
import { useTaskSettingsStore } from '../stores/taskSettings'
import { useItemMenus } from './itemMenus'
import { useTaskDrag, type DragController } from './taskDrag'

export interface RowContext {
  menus: ReturnType<typeof useItemMenus>
  settings: ReturnType<typeof useTaskSettingsStore>
  drag: DragController | null
}

const KEY: InjectionKey<RowContext> = Symbol('taskRowContext')

const makeContext = (drag: DragController | null): RowContext => ({
  menus: useItemMenus(),
  settings: useTaskSettingsStore(),
  drag,
})

/** Called by the table that also created `drag` (a component cannot inject what it provides). */
export function provideRowContext(drag: DragController): RowContext {
  const context = makeContext(drag)
  provide(KEY, context)
  return context
}

export function useRowContext(): RowContext {
  return inject(KEY, null) ?? makeContext(useTaskDrag())
}
