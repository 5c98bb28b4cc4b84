// The colour theme on the whole document: the root element's `dark` mark follows the preference.
import { watch } from 'vue'
import { useAuthStore } from '@core/stores/auth'

export function useDocumentTheme(): void {
  const preferences = useAuthStore()
  watch(
    () => preferences.theme,
    (theme) => document.documentElement.classList.toggle('dark', theme === 'dark'),
    { immediate: true },
  )
}
