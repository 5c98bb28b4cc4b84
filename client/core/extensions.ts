// Where the other subsystems plug into the client core.
//
// - Components (the public share page, the workspace sidebar, the timer alert strip): change the
//   line below to import your own component; the frame around it stays as it is.
// - Hooks: assign your function to the entry of `workspaceHooks` from your store or composable
//   when it is first used (for example `workspaceHooks.saveNoteOfTab = saveIfLoaded`).
// - Tab views are mapped in tabs/tabViews.ts.
import { defineAsyncComponent, type Component } from 'vue'
import type { Tab } from '@core/stores/tabs'
import type { UserSetting } from '@core/stores/auth'

/** The public share page (route `public-share`). */
export const publicShareView = () => import('@core/views/placeholders/PublicSharePlaceholder.vue')

/** The sidebar beside the tab panel, and the strip of timer alerts above the tab viewport. */
export const workspaceSlots: { sidebar: Component; overrunStrip: Component | null } = {
  sidebar: defineAsyncComponent(() => import('@workspace/components/FolderSidebar.vue')),
  overrunStrip: null,
}

export interface FolderRecord {
  id: number
  title: string
  [field: string]: unknown
}

export interface WorkspaceHooks {
  /** Loads one folder (deep links); null when it cannot be loaded. */
  getFolder: (id: number) => Promise<FolderRecord | null>
  /** Saves the note shown in the note view when `tab` is that note's tab; resolves when done. */
  saveNoteOfTab: (tab: Tab) => Promise<void>
  /** Runs when a tab becomes active (or none is), after the tab left behind was handled. */
  onTabActivated: (tab: Tab | null, previous: Tab | null) => void
  /** Receives the user settings of every refresh of the signed-in user. */
  onUserSettings: (settings: UserSetting[]) => void
  /** A request was refused over a plan limit; `detail` is the refusal's body. */
  onLimitExceeded: (detail: unknown) => void
}

export const workspaceHooks: WorkspaceHooks = {
  getFolder: async (id) => (await import('@core/composables/folderLookup')).getFolder(id),
  saveNoteOfTab: async () => {},
  onTabActivated: () => {},
  onUserSettings: () => {},
  onLimitExceeded: () => {},
}
