// The sharing area: the share settings dialog of every item, printing through a share, and the
// public page that a share link opens. Only registrations here; the rest loads when first used.
import { defineAsyncComponent } from 'vue'
import type { Shell } from '@core/shell'

const shares = async () => (await import('./stores/shares')).useSharesStore()
const idOf = (record: object) => Number((record as { id?: unknown }).id)

export function installSharing(shell: Shell): void {
  shell.addOverlay(defineAsyncComponent(() => import('./components/ShareDialogHost.vue')))
  shell.addItemActions({
    openShare: (type, id) => void shares().then((store) => store.openDialog(type, id)),
    thermalPrint: (type, record) => void shares().then((store) => store.printEntity(type, idOf(record))),
  })
  shell.fillSlot('publicSharePage', () => import('./views/PublicSharePage.vue'))
}
