// What the workspace frame shares with the views inside it: its folder list (reloaded on
// `refresh-folders`) and its shares list.
import { storeToRefs } from 'pinia'
import { useWorkspaceStore } from '@core/stores/workspace'

export function useWorkspace() {
  const store = useWorkspaceStore()
  const { folders, shares } = storeToRefs(store)
  return { folders, shares, loadFolders: store.loadFolders, loadShares: store.loadShares }
}
