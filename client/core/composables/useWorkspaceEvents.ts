// The window events the workspace frame answers while it is shown: `refresh-folders` reloads its
// folder list, and a refusal over a plan limit goes to the areas that listen for it.
import { onMounted, onUnmounted } from 'vue'
import { LIMIT_EXCEEDED_EVENT } from '@core/api'
import { shell } from '@core/shell'
import { useWorkspaceStore } from '@core/stores/workspace'

export function useWorkspaceEvents() {
  const workspace = useWorkspaceStore()

  function onRefreshFolders() {
    void workspace.loadFolders()
  }

  function onLimitExceeded(event: Event) {
    shell.limitExceeded((event as CustomEvent).detail)
  }

  onMounted(() => {
    window.addEventListener('refresh-folders', onRefreshFolders)
    window.addEventListener(LIMIT_EXCEEDED_EVENT, onLimitExceeded)
  })
  onUnmounted(() => {
    window.removeEventListener('refresh-folders', onRefreshFolders)
    window.removeEventListener(LIMIT_EXCEEDED_EVENT, onLimitExceeded)
  })
}
