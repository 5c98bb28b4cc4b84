// The interface languages. The current one follows the `auth` store (see App.vue). Core's
// catalogs are joined by the areas' own (registered with the shell at start-up).
import { createI18n } from 'vue-i18n'
import { shell, type MessageTree } from '@core/shell'
import { TRANSLATE } from './translate'
import en from './en'
import it from './it'

export const messages = { en, it }
export type MessageSchema = typeof en
export type LocaleCode = keyof typeof messages

/** Core's catalog of one language with every area's catalog of that language merged in. */
export function mergedCatalog(locale: LocaleCode): MessageTree {
  const merged: MessageTree = { ...messages[locale] }
  for (const area of shell.catalogs) {
    for (const [namespace, texts] of Object.entries(area[locale])) {
      if (namespace in merged) throw new Error(`Catalog namespace "${namespace}" is defined twice`)
      merged[namespace] = texts
    }
  }
  return merged
}

/** vue-i18n with every catalog; installing it also offers its `t` to useTranslate (translate.ts). */
export function createLocalization(locale: string) {
  const i18n = createI18n<[MessageSchema], LocaleCode, false>({
    legacy: false,
    locale: locale === 'it' ? 'it' : 'en',
    fallbackLocale: 'en',
    messages: { en: mergedCatalog('en'), it: mergedCatalog('it') } as typeof messages,
    missingWarn: false,
    fallbackWarn: false,
    warnHtmlMessage: false,
  })
  const installI18n = i18n.install
  i18n.install = (app, ...options) => {
    installI18n.call(i18n, app, ...options)
    app.provide(TRANSLATE, (key: string) => i18n.global.t(key))
  }
  return i18n
}
