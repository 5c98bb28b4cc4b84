// Records of the time area and the client's view of a running timer.
import type { Schema } from '@core/api'

export type TrackableType = Schema<'TrackableType'>
export type ActiveTimerRecord = Schema<'ActiveTimer'>
export type TimeEntry = Schema<'TimeEntry'>
export type HourPack = Schema<'HourPack'>
export type FolderTimeSummary = Schema<'FolderTimeSummary'>
export type DailySummary = Schema<'DailySummary'>

/** A running timer with the figures the client keeps up to date every second. */
export interface ActiveTimer extends ActiveTimerRecord {
  /** Whole seconds of the current run by the client's clock, never below 0. */
  sessionElapsed: number
  /** Time tracked before this run plus the run: what every view shows. */
  elapsedSeconds: number
  /** An overrun alert was raised for this run, or the run was already over when loaded. */
  overrunAlerted: boolean
}

/** A recently paused timer, offered for one-click resume. */
export interface PausedTimer {
  trackable_type: TrackableType
  trackable_id: number
  title: string
  container_path: string
}

export interface OverrunAlert {
  id: number
  trackable_id: number
  title: string
  message: string
  type: 'warning'
}
