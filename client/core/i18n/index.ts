// The interface languages. The current one follows the `auth` store (see App.vue).
import { createI18n } from 'vue-i18n'
import en from './en'
import it from './it'

export const messages = { en, it }
export type MessageSchema = typeof en
export type LocaleCode = keyof typeof messages

export function createLocalization(locale: string) {
  return createI18n<[MessageSchema], LocaleCode, false>({
    legacy: false,
    locale: locale === 'it' ? 'it' : 'en',
    fallbackLocale: 'en',
    messages,
    missingWarn: false,
    fallbackWarn: false,
    warnHtmlMessage: false,
  })
}
