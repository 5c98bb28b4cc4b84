// Record types of the admin area.
import type { Schema } from '@core/api'

export type Plan = Schema<'Plan'>
export type ManagedUser = Schema<'ManagedUser'>
export type LimitsUsage = Schema<'LimitsUsage'>
export type LimitValue = number | null | undefined

export const LIMIT_KEYS = ['max_folders', 'max_file_size_mb', 'max_tasks', 'max_notes'] as const
export type LimitKey = (typeof LIMIT_KEYS)[number]

/** What the limit fields hold: a number, or '' when empty. */
export type LimitFields = Record<LimitKey, number | ''>

export type PlanBody = { name: string; is_default: 0 | 1 } & Record<LimitKey, number | ''>
export interface UserBody {
  role: string
  status: string
  plan_id: number | null
  limits: LimitFields
}
