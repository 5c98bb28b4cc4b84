// The time texts shown by the timers, the task rows and the time tabs. Seconds are whole; no
// format rounds up.

const pad = (value: number) => String(value).padStart(2, '0')

function parts(seconds: number | null | undefined) {
  const total = Math.max(0, Math.floor(Number(seconds) || 0))
  return { hours: Math.floor(total / 3600), minutes: Math.floor((total % 3600) / 60), seconds: total % 60 }
}

/** hh:mm:ss, hours never cut (100:00:00); absent or negative gives 00:00:00. */
export function formatTrayTime(seconds: number | null | undefined): string {
  const { hours, minutes, seconds: rest } = parts(seconds)
  return `${pad(hours)}:${pad(minutes)}:${pad(rest)}`
}

/** mm:ss under one hour, hh:mm:ss from one hour on. */
export function formatClock(seconds: number | null | undefined): string {
  const { hours, minutes, seconds: rest } = parts(seconds)
  return hours > 0 ? `${pad(hours)}:${pad(minutes)}:${pad(rest)}` : `${pad(minutes)}:${pad(rest)}`
}

function hoursAndMinutes(hours: number, minutes: number): string {
  if (hours === 0) return `${minutes}m`
  return minutes === 0 ? `${hours}h` : `${hours}h ${minutes}m`
}

/** "1h 30m", "2h" or "45m"; leftover seconds are dropped. */
export function formatDuration(seconds: number | null | undefined): string {
  const { hours, minutes } = parts(seconds)
  return hoursAndMinutes(hours, minutes)
}

/** The same text for a number of minutes (estimates). */
export function formatMinutes(minutes: number | null | undefined): string {
  const total = Math.max(0, Math.floor(Number(minutes) || 0))
  return hoursAndMinutes(Math.floor(total / 60), total % 60)
}
