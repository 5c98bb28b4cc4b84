// Running timers are loaded again when the window comes back into view or the network comes
// back, so a timer started or stopped elsewhere shows without a restart. (A wake from sleep is
// caught by the tick itself.)
import { onMounted, onUnmounted } from 'vue'
import { useTimersStore } from '../stores/timers'

export function useTimerReloads() {
  const timers = useTimersStore()
  const reload = () => {
    if (document.visibilityState === 'visible') void timers.fetchActiveTimers()
  }
  onMounted(() => {
    void timers.fetchActiveTimers()
    document.addEventListener('visibilitychange', reload)
    window.addEventListener('online', reload)
  })
  onUnmounted(() => {
    document.removeEventListener('visibilitychange', reload)
    window.removeEventListener('online', reload)
  })
}
