// Translation as the components that both start-ups show ask for it (the alert box, the public
// share page). The workspace answers with vue-i18n (createLocalization provides it); the public
// page, which loads only its visitor's language and no message compiler, with a plain lookup over
// that one catalog (catalogLookup).
import { inject, type InjectionKey } from 'vue'
import type { MessageTree, Translate } from '@core/shell'

export const TRANSLATE: InjectionKey<Translate> = Symbol('translate')

/** The running app's translation, as `{ t }`. */
export function useTranslate(): { t: Translate } {
  const t = inject(TRANSLATE, null)
  if (!t) throw new Error('No translation is installed in this app')
  return { t }
}

/**
 * The text at a dotted key of the catalog that `catalog` returns (read anew on every call, so a
 * reactive source redraws what it translated when the language changes), else the key itself.
 */
export function catalogLookup(catalog: () => MessageTree): Translate {
  return (key) => {
    let node: string | MessageTree | undefined = catalog()
    for (const part of key.split('.')) node = typeof node === 'object' ? node[part] : undefined
    return typeof node === 'string' ? node : key
  }
}
