// Pausing from a drawer: ask what was done, stop the timer with that note, then reload what the
// drawer shows and the open folder view. Cancelling the prompt leaves the timer running.
import type { Ref } from 'vue'
import { refreshWorkspaceViews } from '@core/shell'
import { useTabsStore } from '@core/stores/tabs'
import { useTimersStore } from '../stores/timers'

export const PAUSE_QUESTION = 'What did you work on in this session? (Optional)'

export interface NoteAsker {
  ask: (question: string) => Promise<string | null>
}

export function usePauseWithNote(prompt: Ref<NoteAsker | null>, afterStop: () => Promise<unknown>) {
  const timers = useTimersStore()
  const tabs = useTabsStore()

  return async function pause(timerId: number): Promise<void> {
    const note = await prompt.value?.ask(PAUSE_QUESTION)
    if (note === null || note === undefined) return
    if (!(await timers.stopTimer(timerId, note))) return
    await afterStop()
    if (tabs.activeTab?.type === 'folder') await refreshWorkspaceViews()
  }
}
