// The public page's actions with the texts of the visitor's language filled in.
import { useTranslate } from '@core/i18n/translate'
import { usePublicShareStore, type DepositTarget } from '../stores/publicShare'

export function usePublicShare() {
  const { t } = useTranslate()
  const store = usePublicShareStore()
  const notFound = () => t('shares.share_not_found_or_expired')
  return {
    store,
    open: (token: string) => store.open(token, notFound()),
    submitPassword: (password: string) => store.submitPassword(password, notFound()),
    deposit: (documents: File[], target: DepositTarget) =>
      store.deposit(documents, target, { tooBig: t('public_share.file_size_limit'), notFound: notFound() }),
  }
}
