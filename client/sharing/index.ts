// The sharing area: the share dialog and the public share page. Nothing is built yet; until it
// fills the `publicSharePage` slot, the route `public-share` shows the core placeholder.
import type { Shell } from '@core/shell'

export function installSharing(_shell: Shell): void {}
