// The time area: timers, time entries and hour packs. It fills the shell's timer slots: the
// sidebar widget, the overrun strip, the start/pause button and Time column of task rows, and
// the time tabs of the task and folder drawers.
import { defineAsyncComponent } from 'vue'
import type { Shell } from '@core/shell'

export function installTime(shell: Shell): void {
  shell.fillSlot(
    'timersWidget',
    defineAsyncComponent(() => import('./components/TimersWidget.vue')),
  )
  shell.fillSlot(
    'overrunStrip',
    defineAsyncComponent(() => import('./components/OverrunStrip.vue')),
  )
  shell.fillSlot(
    'timerButton',
    defineAsyncComponent(() => import('./components/TimerButton.vue')),
  )
  shell.fillSlot(
    'timeCell',
    defineAsyncComponent(() => import('./components/TimeCell.vue')),
  )
  shell.fillSlot(
    'taskTimeTab',
    defineAsyncComponent(() => import('./components/TaskTimeTab.vue')),
  )
  shell.fillSlot(
    'folderTimeTab',
    defineAsyncComponent(() => import('./components/FolderTimeTab.vue')),
  )
}
