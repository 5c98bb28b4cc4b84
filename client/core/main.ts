// Start-up: the limit hook first, then localization, stores, router, dialogs, and the root view.
import { installLimitHook } from '@core/api/limitHook'
import { createApp } from 'vue'
import { createPinia } from 'pinia'
import '@phosphor-icons/web/regular'
import '@phosphor-icons/web/fill'
import '@assets/theme.css'
import '@assets/base.css'
import App from './App.vue'
import { createLocalization } from './i18n'
import { createAppRouter } from './router'
import { readStoredLocale } from './stores/auth'
import { useDialogStore } from './stores/dialog'
import { getApiBaseUrl } from './api/baseUrl'

installLimitHook()

const i18n = createLocalization(readStoredLocale())
const pinia = createPinia()
const app = createApp(App)

const baseUrlProperty = { get: getApiBaseUrl, enumerable: true, configurable: true }
Object.defineProperty(window, 'API_BASE_URL', baseUrlProperty)
Object.defineProperty(app.config.globalProperties, 'API_BASE_URL', baseUrlProperty)
app.config.globalProperties.window = window

app.use(pinia)
app.use(createAppRouter())
app.use(i18n)

const dialog = useDialogStore(pinia)
window.alert = (message?: unknown, title = '') => {
  void dialog.alert(String(message ?? ''), title)
}
;(window as { confirm: unknown }).confirm = (message?: unknown, title = '') =>
  dialog.confirm(String(message ?? ''), title)

app.mount('#app')
