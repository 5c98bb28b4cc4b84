// The list of recently paused timers: at most five, oldest first, one per trackable. It is kept
// in local storage as `paused-timers`.
import type { PausedTimer, TrackableType } from '../types'

export const PAUSED_KEY = 'paused-timers'
export const PAUSED_LIMIT = 5

const isEntry = (value: unknown): value is PausedTimer =>
  !!value &&
  typeof value === 'object' &&
  ((value as PausedTimer).trackable_type === 'task' || (value as PausedTimer).trackable_type === 'folder') &&
  typeof (value as PausedTimer).trackable_id === 'number'

/** The stored list; an absent or unreadable key reads as empty. */
export function readPaused(storage: Storage = localStorage): PausedTimer[] {
  try {
    const parsed: unknown = JSON.parse(storage.getItem(PAUSED_KEY) ?? '[]')
    return Array.isArray(parsed) ? parsed.filter(isEntry).slice(-PAUSED_LIMIT) : []
  } catch {
    return []
  }
}

export function writePaused(list: PausedTimer[], storage: Storage = localStorage): void {
  storage.setItem(PAUSED_KEY, JSON.stringify(list))
}

export function clearPaused(storage: Storage = localStorage): void {
  storage.removeItem(PAUSED_KEY)
}

const same = (entry: PausedTimer, type: TrackableType, id: number) =>
  entry.trackable_type === type && entry.trackable_id === id

/** Adds an entry unless its trackable is there already (it keeps its place); drops the oldest past five. */
export function withPaused(list: PausedTimer[], entry: PausedTimer): PausedTimer[] {
  if (list.some((item) => same(item, entry.trackable_type, entry.trackable_id))) return list
  return [...list, entry].slice(-PAUSED_LIMIT)
}

export const withoutPaused = (list: PausedTimer[], type: TrackableType, id: number) =>
  list.filter((item) => !same(item, type, id))
