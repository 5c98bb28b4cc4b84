// The `shares` store: the user's shares (the workspace's list, reloaded after every change), the
// share settings dialog, and printing an item through its share.
import { defineStore, storeToRefs } from 'pinia'
import { ref } from 'vue'
import { directCall, getApiBaseUrl, sendChange } from '@core/api'
import { isDesktopHost } from '@core/host'
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { useWorkspaceStore } from '@core/stores/workspace'
import * as requests from '../api/shares'
import { shareLink } from '../lib/shareLink'
import type { Share, ShareableType, ShareBody } from '../types'

export const PRINT_NO_LINK = 'Impossibile stampare: errore nella generazione del link di condivisione.'
export const PRINT_QUEUED = 'Stampa inviata con successo alla coda del server.'
export const PRINT_FAILED = "Errore durante l'invio della stampa."

export const useSharesStore = defineStore('shares', () => {
  const workspace = useWorkspaceStore()
  const { shares } = storeToRefs(workspace)
  /** The item whose share settings dialog is open. */
  const dialogItem = ref<{ kind: ShareableType; id: number } | null>(null)

  const alert = (text: string) => useDialogStore().alert(text)

  async function fetchShares() {
    if (!useAuthStore().isAuthenticated) return
    await workspace.loadShares()
  }

  /** The one share an item is shown with: the first of the list for its kind and id. */
  const shareOf = (kind: string, id: number): Share | undefined =>
    shares.value.find((share) => share.shareable_type === kind && Number(share.shareable_id) === Number(id))

  const linkOf = (share: Pick<Share, 'token'>) =>
    shareLink(share.token, { origin: window.location.origin, backend: getApiBaseUrl(), hosted: isDesktopHost() })

  async function createShare(body: ShareBody): Promise<Share | null> {
    const answer = await sendChange(requests.createShare(body), 'Failed to create share')
    if (!answer?.share) return null
    await fetchShares()
    return answer.share
  }

  async function deleteShare(id: number): Promise<boolean> {
    const answer = await sendChange(requests.deleteShare(id), 'Failed to revoke share')
    if (answer === null) return false
    await fetchShares()
    return true
  }

  /** Prints an item on the user's printer through its share, publishing it first when it has none. */
  async function printEntity(kind: ShareableType, id: number): Promise<boolean> {
    let share = shareOf(kind, id)
    if (!share) {
      await fetchShares()
      share = shareOf(kind, id)
    }
    share ??=
      (await createShare({
        shareable_type: kind,
        shareable_id: id,
        can_upload: false,
        dropbox_mode: false,
        allow_overwrite: false,
        password: null,
        expires_at: null,
      })) ?? undefined
    if (!share) {
      void alert(PRINT_NO_LINK)
      return false
    }
    try {
      // The session goes along, so that a share with a password prints for its owner too.
      const response = await directCall(requests.printShare(share.token, linkOf(share)))
      const body = (await response.json().catch(() => ({}))) as { error?: string }
      void alert(response.ok ? PRINT_QUEUED : body.error || PRINT_FAILED)
      return response.ok
    } catch (error) {
      void alert(error instanceof Error ? error.message : String(error))
      return false
    }
  }

  const openDialog = (kind: ShareableType, id: number) => (dialogItem.value = { kind, id: Number(id) })
  const closeDialog = () => (dialogItem.value = null)

  return { shares, dialogItem, fetchShares, shareOf, linkOf, createShare, deleteShare, printEntity, openDialog, closeDialog }
})
