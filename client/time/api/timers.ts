// Running timers: the list, start and stop.
import { get, post, type Answer } from '@core/api'
import type { ActiveTimerRecord, TrackableType } from '../types'

export const activeTimers = () => get<ActiveTimerRecord[]>('/api/active-timers')
export const startTimer = (trackable_type: TrackableType, trackable_id: number, description: string | null) =>
  post<Answer<'TimerAnswer'>>('/api/timers/start', { trackable_type, trackable_id, description })
export const stopTimer = (id: number, description: string) =>
  post<unknown>(`/api/timers/${id}/stop`, { description })
