// The session (token and signed-in user) and the two preferences that apply before anyone signs
// in: interface language and colour theme. Everything is mirrored in local storage.
import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import type { User as UserRecord, UserSetting } from '@core/api'
import { SESSION_TOKEN_KEY } from '@core/lib/startPage'

export type Locale = 'en' | 'it'
export type Theme = 'light' | 'dark'

export type { UserSetting }

/** The signed-in user, with the settings of the last refresh. */
export type User = UserRecord & { settings?: UserSetting[] }

function readStoredUser(): User | null {
  const text = localStorage.getItem('user')
  if (!text) return null
  try {
    return JSON.parse(text) as User
  } catch {
    return null
  }
}

export function readStoredLocale(): Locale {
  return localStorage.getItem('locale') === 'it' ? 'it' : 'en'
}

function initialTheme(): Theme {
  const stored = localStorage.getItem('theme')
  if (stored === 'light' || stored === 'dark') return stored
  return window.matchMedia?.('(prefers-color-scheme: dark)').matches ? 'dark' : 'light'
}

export const useAuthStore = defineStore('auth', () => {
  const user = ref<User | null>(readStoredUser())
  const token = ref(localStorage.getItem(SESSION_TOKEN_KEY) ?? '')
  const locale = ref<Locale>(readStoredLocale())
  const theme = ref<Theme>(initialTheme())

  const isAuthenticated = computed(() => token.value !== '')

  function setToken(value: string) {
    token.value = value
    localStorage.setItem(SESSION_TOKEN_KEY, value)
  }

  function setUser(value: User | null) {
    user.value = value
    localStorage.setItem('user', JSON.stringify(value))
  }

  function setLocale(value: Locale) {
    locale.value = value
    localStorage.setItem('locale', value)
  }

  function setTheme(value: Theme) {
    theme.value = value
    localStorage.setItem('theme', value)
  }

  function logout() {
    token.value = ''
    user.value = null
    localStorage.removeItem(SESSION_TOKEN_KEY)
    localStorage.removeItem('user')
  }

  return { user, token, locale, theme, isAuthenticated, setToken, setUser, setLocale, setTheme, logout }
})
