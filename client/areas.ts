// Every area of the client, installed in this order at start-up (and before each unit test).
import type { Shell } from '@core/shell'
import { installCore } from '@core/install'
import { installFolders } from '@folders/index'
import { installTasks } from '@tasks/index'
import { installDocuments } from '@documents/index'
import { installSharing } from '@sharing/index'
import { installTime } from '@time/index'
import { installPlanning } from '@planning/index'
import { installRecipes } from '@recipes/index'
import { installAdmin } from '@admin/index'

export function installAreas(shell: Shell): void {
  installCore(shell)
  installFolders(shell)
  installTasks(shell)
  installDocuments(shell)
  installSharing(shell)
  installTime(shell)
  installPlanning(shell)
  installRecipes(shell)
  installAdmin(shell)
}
