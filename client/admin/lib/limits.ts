// Usage against a cap, and the limit fields of the admin forms. A cap of -1 or null is unlimited.
import { LIMIT_KEYS, type LimitFields, type LimitValue, type ManagedUser } from '../types'

const unlimited = (limit: LimitValue) => limit == null || limit === -1

/** Filled part of a usage bar in percent: 0 when unlimited, else the rounded share, at most 100. */
export function usagePercent(used: number, limit: LimitValue): number {
  if (unlimited(limit)) return 0
  if ((limit as number) <= 0) return 100 // a cap of 0 is reached before anything is used
  return Math.min(Math.round((used / (limit as number)) * 100), 100)
}

/** Bar colour: error from 90 %, amber from 70 %, else the accent colour (also when unlimited). */
export function usageColour(used: number, limit: LimitValue): string {
  if (unlimited(limit)) return 'var(--accent-color)'
  const ratio = (limit as number) <= 0 ? 1 : used / (limit as number)
  if (ratio >= 0.9) return 'var(--error-color)'
  if (ratio >= 0.7) return '#f59e0b'
  return 'var(--accent-color)'
}

/** "∞" for -1, nothing for null, else the number. */
export const capText = (limit: LimitValue): string => (limit === -1 ? '∞' : limit == null ? '' : String(limit))

/** The user window's limit fields: empty unless the user has an override for the key. */
export function overrideFields(user: Pick<ManagedUser, 'limits'>): LimitFields {
  const fields = Object.fromEntries(LIMIT_KEYS.map((key) => [key, ''])) as LimitFields
  for (const entry of user.limits ?? []) {
    if ((LIMIT_KEYS as readonly string[]).includes(entry.limit_key)) fields[entry.limit_key] = entry.limit_value
  }
  return fields
}

/** A number field's value as sent: the number, or '' (the plan's value applies) when empty. */
export function fieldValue(raw: string | number | null | undefined): number | '' {
  if (raw === '' || raw == null) return ''
  const value = Number(raw)
  return Number.isFinite(value) ? value : ''
}
