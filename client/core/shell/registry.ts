// The one place where areas plug into the shell. Each area's index.ts fills it once at start-up
// (startWorkspace.ts installs core, then every area): its tab kinds, the slots it fills and the
// views it reloads after a change. The shell reads it; it never imports an area.
import type { Component } from 'vue'
import type { ShareableType, Task } from '@core/api'
import type { Tab } from '@core/stores/tabs'

/** Translation of a catalog key (empty when the catalog has none). */
export type Translate = (key: string) => string

/** Services of the shell that a tab kind may use. */
export interface ShellServices {
  /** Reloads the signed-in user (and with it the user settings). */
  refreshUser: () => Promise<void>
}

/** A tab kind with a single tab whose id is its type (All Tasks, Settings, ...). */
export interface SingleTab {
  /** Title of the tab when a route opens it, and the catalog key that translates it, if any. */
  title: string
  titleKey?: string
  /** A `tarnel://{type}` link opens the tab, titled by this key (else by `title`). */
  linkTitleKey?: string
}

/** A tab kind with one tab per record (a folder, a note): id `{type}_{id}`, route `.../:id`. */
export interface RecordTabs {
  /** The tab parameter holding the record's id, e.g. `folderId`. */
  param: string
  fallbackTitle: (id: number) => string
  /** The record's title for a tab opened by its route; undefined keeps the fallback. */
  routeTitle?: (id: number) => Promise<string | undefined>
  /** A `tarnel://{type}/{id}` link opens the tab; `lookup` loads the record for its title. */
  link?: { lookup?: (id: number) => Promise<{ title?: string } | null> }
}

export interface TabKind {
  /** The tab type, e.g. `folder`; unique. */
  type: string
  /** Phosphor icon name shown in the tab bar, or null. */
  icon: string | null
  /** The view of the tab's panel; it receives the prop `tab`. */
  view: Component
  /** The route that shows the tab (paths below /app/); none keeps the route where it is. */
  route?: { path: string; name: string }
  /** The kind whose tab the workspace's home route opens. */
  home?: boolean
  single?: SingleTab
  record?: RecordTabs
  /** Runs before the tab is closed or left for another; finishing its work (saving a note). */
  beforeLeave?: (tab: Tab) => Promise<void>
  /** Runs when the tab becomes active. */
  onActivate?: (tab: Tab, services: ShellServices) => Promise<void> | void
}

/** Item actions of other areas offered by folder entries, rows and drawers; unset ones are hidden. */
export interface ItemActions {
  /** Share settings dialog for an item. */
  openShare?: (type: ShareableType, id: number) => void
  /** Thermal printing through the item's share; shown only while a printer address is set. */
  thermalPrint?: (type: ShareableType, record: object) => void
  openNoteDetails?: (noteId: number) => void
  openFileDetails?: (record: object) => void
  openBinderDetails?: (record: object) => void
  createNote?: (folderId: number) => void
  createFile?: (folderId: number) => void
  createBinder?: (folderId: number) => void
  /** Deletion of files and binders; resolves to true on success. */
  deleteFile?: (id: number) => Promise<boolean>
  deleteBinder?: (id: number) => Promise<boolean>
  /** Adds a task to the Collection Mode basket (a double click on its row), labelled with `location`. */
  collectTask?: (task: Task, location: string) => void
}

/** Components that areas place into other areas' screens; an empty slot shows nothing. */
export interface ShellSlots {
  /** The workspace sidebar beside the tab panel. */
  sidebar: Component | null
  /** The page of a public share link (route `public-share`), loaded when the route is opened. */
  publicSharePage: (() => Promise<{ default: Component }>) | null
  /** The strip of timer alerts above the tab panel. */
  overrunStrip: Component | null
  /** Sidebar parts: the plan usage box (props: folders) and the timers widget. */
  planUsage: Component | null
  timersWidget: Component | null
  /** Task row cells (props: task; the Sel cell also gets location). */
  timerButton: Component | null
  timeCell: Component | null
  selCell: Component | null
  /** Drawer tabs: "Time Budget & Tracking" (props: folder) and "Time Tracking" (props: task). */
  folderTimeTab: Component | null
  taskTimeTab: Component | null
  /** Extra content of the document cards (props: entry). */
  cardExtras: Component | null
  /** Controls at the end of the folder header (the collection-mode toggle). */
  folderHeaderControls: Component | null
}

/** What a change asks to reload: the folder whose items changed, when not the one shown. */
export interface ReloadHint {
  folderId?: number | null
}

export type Reloader = (hint: ReloadHint) => unknown

/** A tree of catalog texts: namespaces, keys and nested keys down to the texts. */
export interface MessageTree {
  [key: string]: string | MessageTree
}

/** An area's own texts in both languages, under namespaces of its own (same keys in each). */
export interface AreaCatalogs {
  en: MessageTree
  it: MessageTree
}

const emptySlots = (): ShellSlots => ({
  sidebar: null,
  publicSharePage: null,
  overrunStrip: null,
  planUsage: null,
  timersWidget: null,
  timerButton: null,
  timeCell: null,
  selCell: null,
  folderTimeTab: null,
  taskTimeTab: null,
  cardExtras: null,
  folderHeaderControls: null,
})

export function createShell() {
  const kinds = new Map<string, TabKind>()
  const slots = emptySlots()
  const itemActions: ItemActions = {}
  const reloaders: Reloader[] = []
  const tabActivatedListeners: ((tab: Tab | null, previous: Tab | null) => void)[] = []
  const limitListeners: ((detail: unknown) => void)[] = []
  const overlays: Component[] = []
  const catalogs: AreaCatalogs[] = []

  return {
    /** Adds a tab kind; a second kind of the same type is a programming error. */
    registerTabKind(kind: TabKind) {
      if (kinds.has(kind.type)) throw new Error(`Tab kind "${kind.type}" is registered twice`)
      if (!!kind.single === !!kind.record)
        throw new Error(`Tab kind "${kind.type}" needs either single or record`)
      kinds.set(kind.type, kind)
    },
    tabKind: (type: string): TabKind | undefined => kinds.get(type),
    tabKinds: (): TabKind[] => [...kinds.values()],
    /** The kind whose route has this name. */
    tabKindOfRoute: (name: string): TabKind | undefined =>
      [...kinds.values()].find((kind) => kind.route?.name === name),
    homeTabKind: (): TabKind | undefined => [...kinds.values()].find((kind) => kind.home),

    fillSlot<Name extends keyof ShellSlots>(name: Name, component: ShellSlots[Name]) {
      slots[name] = component
    },
    slots: slots as Readonly<ShellSlots>,

    /** A component drawn over the whole workspace (the collection basket, the plan-limit window). */
    addOverlay(component: Component) {
      overlays.push(component)
    },
    overlays: overlays as readonly Component[],

    /** An area's texts, merged into the interface languages when the client starts. */
    addCatalogs(area: AreaCatalogs) {
      catalogs.push(area)
    },
    catalogs: catalogs as readonly AreaCatalogs[],

    addItemActions(actions: ItemActions) {
      Object.assign(itemActions, actions)
    },
    itemActions: itemActions as Readonly<ItemActions>,

    addReloader(reloader: Reloader) {
      reloaders.push(reloader)
    },
    /** Runs every reloader (after a change made in a workspace view) and waits for them. */
    async refreshViews(hint: ReloadHint = {}): Promise<void> {
      await Promise.all(reloaders.map((reloader) => Promise.resolve(reloader(hint))))
    },

    /** Runs when a tab becomes active (or none is), after the tab left behind was handled. */
    onTabActivated(listener: (tab: Tab | null, previous: Tab | null) => void) {
      tabActivatedListeners.push(listener)
    },
    tabActivated(tab: Tab | null, previous: Tab | null) {
      for (const listener of tabActivatedListeners) listener(tab, previous)
    },
    /** A request was refused over a plan limit; `detail` is the refusal's body. */
    onLimitExceeded(listener: (detail: unknown) => void) {
      limitListeners.push(listener)
    },
    limitExceeded(detail: unknown) {
      for (const listener of limitListeners) listener(detail)
    },
  }
}

export type Shell = ReturnType<typeof createShell>
