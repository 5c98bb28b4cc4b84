import { describe, expect, it } from 'vitest'
import { kindCapabilities, passwordTooShort, shareOptions, visitorRights, type VisitorOptions } from './capabilities'

describe('the share form by kind', () => {
  it.each([
    ['folder', 'shares.type_folder', true, true, true],
    ['file', 'shares.type_file', true, true, false],
    ['binder', 'shares.type_binder', true, true, true],
    ['note', 'shares.type_note', false, false, false],
    ['task', 'shares.type_task', false, false, false],
    ['task_list', 'shares.type_task_list', false, false, false],
    ['calendar', 'shares.type_resource', false, false, false],
  ])('%s: label %s, deposit %s, overwrite %s, blind %s', (kind, labelKey, deposit, overwrite, blind) => {
    expect(kindCapabilities(kind)).toEqual({ labelKey, deposit, overwrite, blind })
  })

  it.each([
    ['folder', { deposit: true, blind: true, overwrite: true }, [true, true, true]],
    // Unticking deposit drops the options below it, whatever stays ticked.
    ['folder', { deposit: false, blind: true, overwrite: true }, [false, false, false]],
    ['binder', { deposit: true, blind: true, overwrite: false }, [true, true, false]],
    ['file', { deposit: true, blind: true, overwrite: true }, [true, false, true]],
    ['note', { deposit: true, blind: true, overwrite: true }, [false, false, false]],
    ['task', { deposit: true, blind: false, overwrite: false }, [false, false, false]],
  ])('%s with %o is made with can_upload, dropbox_mode, allow_overwrite = %o', (kind, choices, [up, blind, over]) => {
    expect(shareOptions(kind, choices)).toEqual({ can_upload: up, dropbox_mode: blind, allow_overwrite: over })
  })
})

describe('the share password', () => {
  it.each([
    ['none', '', false],
    ['blanks only (no password)', '   ', false],
    ['seven characters', 'abcdefg', true],
    ['seven characters between blanks, sent trimmed', '  abcdefg  ', true],
    ['eight characters', 'abcdefgh', false],
    // The server counts bytes: four two-byte letters are long enough.
    ['four accented letters', 'àèìò', false],
    ['three accented letters', 'àèì', true],
  ])('%s: too short %s', (_case, typed, short) => {
    expect(passwordTooShort(typed)).toBe(short)
  })
})

describe('what a visitor may do with a document slot', () => {
  const share = (kind: string, can_upload: boolean, dropbox_mode = false, allow_overwrite = false): VisitorOptions => ({
    shareable_type: kind,
    can_upload,
    dropbox_mode,
    allow_overwrite,
  })
  // [case, share, slot, filled] -> see, download, deposit, replace
  it.each([
    ['read-only folder, empty placeholder', share('folder', false), 'placeholder', false, [false, false, false, false]],
    ['read-only folder, filled placeholder', share('folder', false), 'placeholder', true, [true, true, false, false]],
    ['deposit folder, empty placeholder', share('folder', true), 'placeholder', false, [false, false, true, false]],
    ['deposit folder, filled, no overwrite', share('folder', true), 'placeholder', true, [true, true, false, false]],
    ['deposit folder, filled, overwrite', share('folder', true, false, true), 'placeholder', true, [true, true, false, true]],
    ['blind folder, filled placeholder: seen, restricted', share('folder', true, true), 'placeholder', true, [true, false, false, false]],
    ['blind folder, binder document: hidden', share('folder', true, true), 'binder', true, [false, false, true, false]],
    ['open binder, document', share('binder', true), 'binder', true, [true, true, true, false]],
    ['read-only binder, document', share('binder', false), 'binder', true, [true, true, false, false]],
    ['blind binder, document', share('binder', true, true), 'binder', true, [false, false, true, false]],
    ['file, filled, overwrite', share('file', true, false, true), 'placeholder', true, [true, true, false, true]],
    // A kind without deposits ignores options that came with it.
    ['note with stray options', share('note', true, true, true), 'placeholder', true, [true, true, false, false]],
  ] as const)('%s', (_case, options, slot, filled, [see, download, deposit, replace]) => {
    expect(visitorRights(options, slot, filled)).toEqual({ see, download, deposit, replace })
  })
})
