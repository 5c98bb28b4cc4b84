// What core itself registers with the shell: the reload of the workspace's shares list.
import type { Shell } from '@core/shell'

export function installCore(shell: Shell): void {
  shell.addReloader(async () => (await import('@core/stores/workspace')).useWorkspaceStore().loadShares())
}
