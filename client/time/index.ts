// The time area: timers, time entries and hour packs. Nothing is built yet; it will fill the
// timer slots (task row cells, drawer tabs, the timers widget, the overrun strip).
import type { Shell } from '@core/shell'

export function installTime(_shell: Shell): void {}
