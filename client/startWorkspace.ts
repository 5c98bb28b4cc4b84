// The workspace's start-up (main.ts, and share.ts for a signed-in user on a share link): the
// limit hook first, then the stores, then every area registers with the shell, then localization
// (with the areas' catalogs) and the router (its routes come from the registered tab kinds), and
// last the root view.
import { installLimitHook } from '@core/api/limitHook'
import { createApp } from 'vue'
import { createPinia } from 'pinia'
import '@phosphor-icons/web/regular'
import '@phosphor-icons/web/fill'
import App from '@core/App.vue'
import { createLocalization } from '@core/i18n'
import { createAppRouter } from '@core/router'
import { readStoredLocale } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { getApiBaseUrl } from '@core/api/baseUrl'
import { shell } from '@core/shell'
import { installAreas } from './areas'

installLimitHook()

const pinia = createPinia()
const app = createApp(App)

const baseUrlProperty = { get: getApiBaseUrl, enumerable: true, configurable: true }
Object.defineProperty(window, 'API_BASE_URL', baseUrlProperty)
Object.defineProperty(app.config.globalProperties, 'API_BASE_URL', baseUrlProperty)
app.config.globalProperties.window = window

app.use(pinia)
installAreas(shell)
// After the areas, whose catalogs it merges.
const i18n = createLocalization(readStoredLocale())
app.use(createAppRouter())
app.use(i18n)

const dialog = useDialogStore(pinia)
window.alert = (message?: unknown, title = '') => {
  void dialog.alert(String(message ?? ''), title)
}
;(window as { confirm: unknown }).confirm = (message?: unknown, title = '') =>
  dialog.confirm(String(message ?? ''), title)

app.mount('#app')
