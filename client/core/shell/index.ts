// The shell's registry as the running client uses it, and what areas need to fill it.
import { defineAsyncComponent } from 'vue'
import { createShell } from './registry'

export const shell = createShell()

/** Reloads every view that shows workspace data, after a change made in one of them. */
export const refreshWorkspaceViews = (folderId?: number | null) => shell.refreshViews({ folderId })

/** The view of a tab kind whose area has not built it yet: the tab's title. */
export const tabPlaceholder = defineAsyncComponent(
  () => import('@core/views/placeholders/TabPlaceholder.vue'),
)

export {
  createShell,
  type AreaCatalogs,
  type ItemActions,
  type MessageTree,
  type RecordTabs,
  type ReloadHint,
  type Reloader,
  type Shell,
  type ShellServices,
  type ShellSlots,
  type SingleTab,
  type TabKind,
  type Translate,
} from './registry'
