import { describe, expect, it } from 'vitest'
import { defineComponent, h, nextTick, shallowRef } from 'vue'
import { mount } from '@vue/test-utils'
import type { MessageTree } from '@core/shell'
import { createLocalization } from './index'
import { catalogLookup, TRANSLATE, useTranslate } from './translate'

const Shows = defineComponent(() => {
  const { t } = useTranslate()
  return () => h('p', t('dialog.cancel'))
})

describe('catalogLookup', () => {
  it.each([
    ['a text', 'dialog.ok', 'OK'],
    ['a nested text', 'a.b.c', 'deep'],
    ['a missing key', 'dialog.nope', 'dialog.nope'],
    ['a namespace, not a text', 'dialog', 'dialog'],
    ['below a text', 'dialog.ok.more', 'dialog.ok.more'],
  ])('%s', (_case, key, expected) => {
    const t = catalogLookup(() => ({ dialog: { ok: 'OK' }, a: { b: { c: 'deep' } } }))
    expect(t(key)).toBe(expected)
  })

  it('redraws what it translated when its catalog changes', async () => {
    const catalog = shallowRef<MessageTree>({ dialog: { cancel: 'Cancel' } })
    const wrapper = mount(Shows, { global: { provide: { [TRANSLATE as symbol]: catalogLookup(() => catalog.value) } } })
    expect(wrapper.text()).toBe('Cancel')
    catalog.value = { dialog: { cancel: 'Annulla' } }
    await nextTick()
    expect(wrapper.text()).toBe('Annulla')
  })
})

describe('useTranslate', () => {
  it("answers with vue-i18n's texts where the workspace's localization is installed", () => {
    expect(mount(Shows, { global: { plugins: [createLocalization('it')] } }).text()).toBe('Annulla')
  })

  it('refuses to run where no translation is installed', () => {
    expect(() => mount(Shows)).toThrow(/No translation is installed/)
  })
})
