import { describe, expect, it } from 'vitest'
import { shell } from '@core/shell'
import { createLocalization, mergedCatalog } from './index'
import en from './en'
import it_ from './it'

type Tree = { [key: string]: string | Tree }

function keysOf(tree: Tree, prefix = ''): string[] {
  return Object.entries(tree).flatMap(([key, value]) =>
    typeof value === 'string' ? [`${prefix}${key}`] : keysOf(value, `${prefix}${key}.`),
  )
}

const placeholders = (text: string) => (text.match(/\{\w+\}/g) ?? []).sort().join(',')
const textOf = (tree: Tree, key: string) =>
  key.split('.').reduce<string | Tree>((node, part) => (node as Tree)[part], tree) as string

const NAMESPACE_SIZES = {
  auth: 10,
  dashboard: 28,
  common: 1,
  dialog: 3,
  tabs: 5,
  recipes: 37,
  folders: 10,
  shares: 51,
  public_share: 47,
  binders: 26,
  calendar: 18,
  stats: 26,
  admin: 47,
  settings: 4,
}

describe('catalogs', () => {
  const english = keysOf(en)
  const italian = keysOf(it_)

  it('hold the same 313 keys in the same order, namespaces in catalog order', () => {
    expect(italian).toEqual(english)
    expect(english).toHaveLength(313)
    expect(Object.keys(en)).toEqual(Object.keys(NAMESPACE_SIZES))
    for (const [namespace, size] of Object.entries(NAMESPACE_SIZES)) {
      expect(
        english.filter((key) => key.startsWith(`${namespace}.`)),
        namespace,
      ).toHaveLength(size)
    }
  })

  it('give every key a non-empty text with the same placeholders in both languages', () => {
    for (const key of english) {
      expect(textOf(en, key), key).not.toBe('')
      expect(textOf(it_, key), key).not.toBe('')
      expect(placeholders(textOf(it_, key)), key).toBe(placeholders(textOf(en, key)))
    }
  })

  it("of the areas hold the same keys in both languages, in namespaces of their own", () => {
    for (const area of shell.catalogs) {
      const areaEnglish = keysOf(area.en)
      expect(keysOf(area.it)).toEqual(areaEnglish)
      for (const key of areaEnglish) {
        expect(textOf(area.en, key), key).not.toBe('')
        expect(textOf(area.it, key), key).not.toBe('')
        expect(placeholders(textOf(area.it, key)), key).toBe(placeholders(textOf(area.en, key)))
      }
      for (const namespace of Object.keys(area.en)) expect(Object.keys(en)).not.toContain(namespace)
    }
    expect(keysOf(mergedCatalog('it'))).toEqual(keysOf(mergedCatalog('en')))
  })

  it('refuse an area namespace that is already taken', () => {
    const taken = { en: { calendar: { x: 'x' } }, it: { calendar: { x: 'x' } } }
    ;(shell.catalogs as unknown[]).push(taken)
    try {
      expect(() => mergedCatalog('en')).toThrow(/"calendar" is defined twice/)
    } finally {
      ;(shell.catalogs as unknown[]).pop()
    }
  })
})

describe('translation', () => {
  it('fills parameters, falls back to English, then to the key', () => {
    const i18n = createLocalization('it')
    const { t } = i18n.global
    expect(t('auth.login')).toBe('Accedi')
    expect(t('admin.confirm_delete_plan', { name: 'Pro' })).toContain('"Pro"')
    expect(t('recipes.print_success', { jobId: 42 })).toBe(
      'Lavoro di stampa accodato con successo! ID lavoro: 42',
    )
    expect(t('shares.no_such_text')).toBe('shares.no_such_text')
    expect(t('recipes.printer_guide_desc')).toContain('<strong>POST</strong>')
  })

  it('starts in English for anything but a stored Italian locale', () => {
    expect(createLocalization('xx').global.locale.value).toBe('en')
    expect(createLocalization('en').global.t('auth.login')).toBe('Login')
  })
})
