// The signed-in user's shares (the list itself is loaded by the workspace: core's shareList).
import { del, post, type Answer, type Share } from '@core/api'
import type { ShareBody } from '../types'

export const createShare = (body: ShareBody) => post<{ share: Share }>('/api/shares', body)
export const deleteShare = (id: number) => del<Answer<'Success'>>(`/api/shares/${id}`)

/** The print of a shared item on its owner's printer, sent through the share's public address. */
export const printShare = (token: string, shareUrl: string) =>
  post<{ job_id?: number; error?: string }>(`/api/public/shares/${encodeURIComponent(token)}/print`, { share_url: shareUrl })
