// Custom metadata edited as an ordered list of key/value rows.
import type { CustomFields } from '@core/api'

export interface FieldRow {
  key: string
  value: string
}

export function rowsFromFields(fields: CustomFields | undefined): FieldRow[] {
  if (!fields || typeof fields !== 'object') return []
  return Object.entries(fields).map(([key, value]) => ({ key, value: String(value ?? '') }))
}

/** Trimmed keys and values; rows without a key are dropped, a later row wins; nothing left is null. */
export function fieldsFromRows(rows: FieldRow[]): CustomFields {
  const fields: Record<string, string> = {}
  for (const row of rows) {
    const key = (row.key ?? '').trim()
    if (key) fields[key] = (row.value ?? '').trim()
  }
  return Object.keys(fields).length > 0 ? fields : null
}

export const fieldEntries = (fields: CustomFields | undefined): [string, string][] =>
  fields && typeof fields === 'object' ? Object.entries(fields).map(([k, v]) => [k, String(v ?? '')]) : []
