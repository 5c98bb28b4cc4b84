// Records of the sharing area: the user's shares and what a visitor of a link reads.
import type { Schema, Share, ShareableType } from '@core/api'

export type { Share, ShareableType }
export type PublicShare = Schema<'PublicShare'>
export type PublicShareOptions = PublicShare['share']
export type PublicEntity = Schema<'PublicEntity'>
export type PublicFile = Schema<'PublicFile'>
export type PublicTask = Schema<'PublicTask'>
export type PublicNote = Schema<'PublicNote'>
export type PublicBinder = Schema<'PublicBinder'>

/** What the share form sends to publish an item. */
export interface ShareBody {
  shareable_type: ShareableType
  shareable_id: number
  can_upload: boolean
  dropbox_mode: boolean
  allow_overwrite: boolean
  password: string | null
  expires_at: string | null
}

/** One deposit of a visitor while it runs: its own id, the document's name and its percent. */
export interface RunningDeposit {
  id: number
  name: string
  percent: number
}
