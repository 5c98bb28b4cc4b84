// Checks of the manual log and hour pack forms, before anything is sent.

/** The refusal of a manual session, or null when it can be sent. Inputs are "YYYY-MM-DDTHH:MM". */
export function manualLogProblem(start: string, end: string): string | null {
  if (!start || !end) return 'Please select start and end times.'
  const from = new Date(start).getTime()
  const to = new Date(end).getTime()
  if (Number.isNaN(from) || Number.isNaN(to)) return 'Please select start and end times.'
  if (to <= from) return 'The end time must be after the start time.'
  return null
}

/** The hours of an hour pack as typed, or null when they are not a number above 0. */
export function parseHours(text: string | number | null | undefined): number | null {
  if (text === null || text === undefined || String(text).trim() === '') return null
  const hours = Number(text)
  return Number.isFinite(hours) && hours > 0 ? hours : null
}

export const trimmedOrNull = (text: string) => text.trim() || null

/** Entries newest first, whatever order they came in. */
export const newestFirst = <T extends { start_time: string }>(entries: readonly T[]) =>
  [...entries].sort((a, b) => new Date(b.start_time).getTime() - new Date(a.start_time).getTime())

export const totalDuration = (entries: readonly { duration?: number | null }[]) =>
  entries.reduce((sum, entry) => sum + (entry.duration || 0), 0)
