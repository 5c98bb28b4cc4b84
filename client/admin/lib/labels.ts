// Catalog keys of the limit columns and of the roles, and how a cap reads in the plans table.
import type { LimitKey, LimitValue } from '../types'

export const LIMIT_LABELS: Record<LimitKey, string> = {
  max_folders: 'admin.col_max_folders',
  max_file_size_mb: 'admin.col_max_file_size',
  max_tasks: 'admin.col_max_tasks',
  max_notes: 'admin.col_max_notes',
}

export const ROLES: { role: string; key: string; colour: string }[] = [
  { role: 'admin', key: 'admin.role_admin', colour: 'var(--accent-color)' },
  { role: 'member', key: 'admin.role_member', colour: 'var(--text-primary)' },
  { role: 'guest', key: 'admin.role_guest', colour: 'var(--text-secondary)' },
]

/** A plan cell: null for "Unlimited", else the number (with " MB" for the file size). */
export function planCell(value: LimitValue, key: LimitKey): string | null {
  if (value == null || value === -1) return null
  return key === 'max_file_size_mb' ? `${value} MB` : String(value)
}
