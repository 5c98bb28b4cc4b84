// Admins and members change the workspace; guests use it without the write controls.
import { computed } from 'vue'
import { useAuthStore } from '@core/stores/auth'

export const isWriterRole = (role: unknown) => role === 'admin' || role === 'member'

export function useWriter() {
  const auth = useAuthStore()
  return computed(() => isWriterRole(auth.user?.role))
}
