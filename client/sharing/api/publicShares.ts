// What the public share page asks of the backend. None of it carries a session: a visitor has
// none, and a signed-in user of the same browser must not be touched by a visitor's answers.
import { getApiBaseUrl, get, post } from '@core/api'
import type { PublicShare } from '../types'

const sharePath = (token: string) => `/api/public/shares/${encodeURIComponent(token)}`

export const publicShare = (token: string) => get<PublicShare>(sharePath(token))
export const verifySharePassword = (token: string, password: string) =>
  post<{ success?: boolean }>(`${sharePath(token)}/verify`, { password })

/** The share's password header, when the page holds one. */
export const passwordHeaders = (password: string): Record<string, string> =>
  password ? { 'X-Share-Password': password } : {}

const withPassword = (address: string, password: string) =>
  password ? `${address}${address.includes('?') ? '&' : '?'}password=${encodeURIComponent(password)}` : address

/** The address of a document of the share, to download or (with `preview`) to show in the page. */
export function publicDocumentAddress(token: string, fileId: number, password: string, preview = false): string {
  const address = `${getApiBaseUrl()}${sharePath(token)}/files/${fileId}/download${preview ? '?preview=1' : ''}`
  return withPassword(address, password)
}

/** Where a deposit goes: a placeholder by its id, or (0) the shared binder or a binder of the shared folder. */
export function publicDepositAddress(token: string, fileId: number, password: string): string {
  return withPassword(`${getApiBaseUrl()}${sharePath(token)}/files/${fileId}/upload`, password)
}
