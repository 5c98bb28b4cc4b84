// What the desktop host's tray title is told: the first running timer and how many run.
import { formatTrayTime } from './formats'
import type { ActiveTimer } from '../types'

export interface TrayPayload {
  label: string
  timeString: string
  activeCount: number
}

export const IDLE_TRAY: TrayPayload = { label: '', timeString: '', activeCount: 0 }

export function trayPayload(timers: readonly Pick<ActiveTimer, 'title' | 'elapsedSeconds'>[]): TrayPayload {
  const first = timers[0]
  if (!first) return IDLE_TRAY
  return { label: first.title, timeString: formatTrayTime(first.elapsedSeconds), activeCount: timers.length }
}
