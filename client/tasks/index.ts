// The tasks area: task rows, the task drawers and the task view state, shown inside the folder
// view and the all-tasks list. It has no tab kind of its own; other areas import its stores and
// components by path.
import type { Shell } from '@core/shell'

export function installTasks(_shell: Shell): void {}
