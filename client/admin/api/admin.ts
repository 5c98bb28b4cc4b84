// Usage limits and the administration endpoints.
import { del, get, post, put, type Schema } from '@core/api'
import type { ManagedUser, Plan, PlanBody, UserBody } from '../types'

type Success = Schema<'Success'>

export const limitsUsage = () => get<Schema<'LimitsUsage'>>('/api/user/limits-usage')
export const plans = () => get<Plan[]>('/api/admin/plans')
export const users = () => get<ManagedUser[]>('/api/admin/users')
export const createPlan = (body: PlanBody) => post<Success>('/api/admin/plans', body)
export const updatePlan = (id: number, body: PlanBody) => put<Success>(`/api/admin/plans/${id}`, body)
export const deletePlan = (id: number) => del<Success>(`/api/admin/plans/${id}`)
export const updateUser = (id: number, body: UserBody) => put<Success>(`/api/admin/users/${id}`, body)
