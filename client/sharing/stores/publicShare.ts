// The public share page's state: the shared item as a visitor reads it, the password prompt, the
// deposits in flight and the preview window. Nothing here reads or writes the signed-in session.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import { directCall } from '@core/api'
import { useDialogStore } from '@core/stores/dialog'
import { sendDocument } from '@documents/api/upload'
import { exceedsUploadLimit } from '@documents/lib/files'
import * as requests from '../api/publicShares'
import type { PublicFile, PublicShare, RunningDeposit } from '../types'

const passwordKey = (token: string) => `share_pwd_${token}`
/** How long a finished deposit stays in the uploads panel. */
const DEPOSIT_LINGER_MS = 2000

/** Where a choice of documents goes: a placeholder (`fileId`), or a binder (`fileId` 0). */
export interface DepositTarget {
  fileId: number
  binderId?: number
}

export const usePublicShareStore = defineStore('publicShare', () => {
  const token = ref('')
  const data = ref<PublicShare | null>(null)
  const loading = ref(false)
  const error = ref('')
  const needsPassword = ref(false)
  const passwordWrong = ref(false)
  const verifying = ref(false)
  const deposits = ref<RunningDeposit[]>([])
  const previewed = ref<PublicFile | null>(null)
  const openBinderId = ref<number | null>(null)
  let nextDeposit = 1

  const alert = (text: string) => useDialogStore().alert(text)
  const storedPassword = () => sessionStorage.getItem(passwordKey(token.value)) ?? ''

  /** Reads the shared item with `password` (may be empty); `notFound` is the text of a refusal without one. */
  async function load(password: string, notFound: string) {
    loading.value = true
    error.value = ''
    try {
      const response = await directCall(requests.publicShare(token.value), {
        token: null,
        headers: requests.passwordHeaders(password),
      })
      const body = (await response.json().catch(() => ({}))) as { password_required?: boolean; error?: string }
      if (response.status === 401 && body.password_required) {
        needsPassword.value = true
        data.value = null
      } else if (response.ok) {
        data.value = body as PublicShare
        needsPassword.value = false
        if (password) sessionStorage.setItem(passwordKey(token.value), password)
      } else {
        error.value = body.error || notFound
      }
    } catch (failure) {
      error.value = `Connection error: ${failure instanceof Error ? failure.message : String(failure)}`
    } finally {
      loading.value = false
    }
  }

  async function open(shareToken: string, notFound: string) {
    token.value = shareToken
    data.value = null
    needsPassword.value = false
    passwordWrong.value = false
    await load(storedPassword(), notFound)
  }

  const reload = (notFound: string) => load(storedPassword(), notFound)

  async function submitPassword(password: string, notFound: string) {
    verifying.value = true
    passwordWrong.value = false
    let accepted = false
    try {
      const response = await directCall(requests.verifySharePassword(token.value, password), { token: null })
      accepted = response.ok
    } catch (failure) {
      console.error('Password verification error:', failure)
    }
    if (accepted) await load(password, notFound)
    else passwordWrong.value = true
    verifying.value = false
  }

  const documentAddress = (fileId: number, preview = false) =>
    requests.publicDocumentAddress(token.value, fileId, storedPassword(), preview)

  async function depositOne(document: File, target: DepositTarget, notFound: string) {
    const entry: RunningDeposit = { id: nextDeposit++, name: document.name, percent: 0 }
    deposits.value.push(entry)
    const shown = () => deposits.value.find((item) => item.id === entry.id)
    const fields: Record<string, string> = target.binderId ? { binder_id: String(target.binderId) } : {}
    const address = requests.publicDepositAddress(token.value, target.fileId, storedPassword())
    // The bar follows the bytes sent up to 90 %; the last tenth is the server's answer.
    const running = sendDocument(address, null, document, (sent, total) => {
      const item = shown()
      if (item && total > 0) item.percent = Math.min(90, Math.floor((sent / total) * 90))
    }, fields)
    const answer = await running.done
    const item = shown()
    if (item) item.percent = 100
    setTimeout(() => (deposits.value = deposits.value.filter((other) => other.id !== entry.id)), DEPOSIT_LINGER_MS)
    if (answer.status >= 200 && answer.status < 300) {
      await reload(notFound)
    } else if (answer.status === 0) {
      void alert('Errore di connessione: network error')
    } else {
      void alert(answer.body?.error || 'Upload fallito.')
    }
  }

  /**
   * Deposits a choice of documents one after another. A document over the 20 MB limit is refused
   * before any byte is sent (`tooBig` is the limit's text); the others still go.
   */
  async function deposit(documents: File[], target: DepositTarget, texts: { tooBig: string; notFound: string }) {
    const single = documents.length === 1
    for (const document of documents) {
      if (exceedsUploadLimit(document)) {
        await alert(single ? texts.tooBig : `${document.name}: ${texts.tooBig}`)
        continue
      }
      await depositOne(document, target, texts.notFound)
    }
  }

  return {
    token,
    data,
    loading,
    error,
    needsPassword,
    passwordWrong,
    verifying,
    deposits,
    previewed,
    openBinderId,
    open,
    reload,
    submitPassword,
    documentAddress,
    deposit,
  }
})
