// What the workspace frame shares with the views inside it: its folder list (reloaded on
// `refresh-folders`) and its shares list. Views read them with useWorkspace().
import { inject, provide, type InjectionKey, type Ref } from 'vue'
import type { FolderRecord } from '@core/extensions'

export interface WorkspaceContext {
  folders: Ref<FolderRecord[]>
  shares: Ref<unknown[]>
  loadFolders: () => Promise<void>
  loadShares: () => Promise<void>
}

const WORKSPACE: InjectionKey<WorkspaceContext> = Symbol('workspace')

export function provideWorkspace(context: WorkspaceContext): void {
  provide(WORKSPACE, context)
}

export function useWorkspace(): WorkspaceContext {
  const context = inject(WORKSPACE)
  if (!context) throw new Error('useWorkspace() is only available inside the workspace')
  return context
}
