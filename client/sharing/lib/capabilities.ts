// What each kind of shared item allows: the options the share form offers, and what a visitor of
// the link may see, download, deposit and replace under the options the share was made with.

export interface KindCapabilities {
  /** Catalog key of the kind's label in the dialog's summary. */
  labelKey: string
  deposit: boolean
  overwrite: boolean
  blind: boolean
}

const KINDS: Record<string, KindCapabilities> = {
  folder: { labelKey: 'shares.type_folder', deposit: true, overwrite: true, blind: true },
  file: { labelKey: 'shares.type_file', deposit: true, overwrite: true, blind: false },
  binder: { labelKey: 'shares.type_binder', deposit: true, overwrite: true, blind: true },
  note: { labelKey: 'shares.type_note', deposit: false, overwrite: false, blind: false },
  task: { labelKey: 'shares.type_task', deposit: false, overwrite: false, blind: false },
  task_list: { labelKey: 'shares.type_task_list', deposit: false, overwrite: false, blind: false },
}
const OTHER: KindCapabilities = { labelKey: 'shares.type_resource', deposit: false, overwrite: false, blind: false }

export const kindCapabilities = (kind: string): KindCapabilities => KINDS[kind] ?? OTHER

/** The boxes of the share form, as ticked by the user. */
export interface ShareChoices {
  deposit: boolean
  blind: boolean
  overwrite: boolean
}

/** The options a new share is made with: each needs the kind's leave, and the two others need deposit. */
export function shareOptions(kind: string, choices: ShareChoices) {
  const caps = kindCapabilities(kind)
  const canUpload = caps.deposit && choices.deposit
  return {
    can_upload: canUpload,
    dropbox_mode: canUpload && caps.blind && choices.blind,
    allow_overwrite: canUpload && caps.overwrite && choices.overwrite,
  }
}

/** The shortest share password the server takes, in bytes of its UTF-8 text (it refuses shorter ones). */
export const MIN_SHARE_PASSWORD = 8

/** Whether a typed share password is set but shorter than the server takes (it is sent trimmed). */
export function passwordTooShort(typed: string): boolean {
  const password = typed.trim()
  return password !== '' && new TextEncoder().encode(password).length < MIN_SHARE_PASSWORD
}

/** The options of a share as the public page reads them. */
export interface VisitorOptions {
  shareable_type: string
  can_upload: boolean
  dropbox_mode: boolean
  allow_overwrite: boolean
}

/** What a visitor may do with one document slot of a share (a placeholder, or a binder's document). */
export interface VisitorRights {
  /** The document's name, size and date are listed. */
  see: boolean
  /** It can be previewed and downloaded. */
  download: boolean
  /** An empty slot may receive a document (a binder always may, when deposit is on). */
  deposit: boolean
  /** A filled slot may be replaced. */
  replace: boolean
}

/**
 * A visitor's rights on a slot. `filled` tells whether the slot already holds a document; binder
 * documents are always filled. Blind mode hides binder documents altogether, while a filled
 * placeholder still shows that it is filled, without the download.
 */
export function visitorRights(share: VisitorOptions, slot: 'placeholder' | 'binder', filled: boolean): VisitorRights {
  const caps = kindCapabilities(share.shareable_type)
  const upload = caps.deposit && share.can_upload
  const blind = upload && caps.blind && share.dropbox_mode
  const overwrite = upload && caps.overwrite && share.allow_overwrite
  return {
    see: filled && !(blind && slot === 'binder'),
    download: filled && !blind,
    deposit: upload && (slot === 'binder' || !filled),
    replace: slot === 'placeholder' && filled && overwrite,
  }
}
