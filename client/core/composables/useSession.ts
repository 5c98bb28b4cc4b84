// Sign-in, registration, sign-out and the refresh of the stored user. These are direct calls:
// a 401 here is an ordinary failure and never ends the session by itself.
import { useRouter } from 'vue-router'
import { directCall } from '@core/api'
import { useAuthStore, type User } from '@core/stores/auth'
import { useTabsStore } from '@core/stores/tabs'
import { workspaceHooks } from '@core/extensions'

interface AuthAnswer {
  token?: string
  user?: User
  message?: string
  error?: string
}

export function useSession() {
  const auth = useAuthStore()
  const tabs = useTabsStore()
  const router = useRouter()

  function postAuth(path: string, body: unknown): Promise<Response> {
    return directCall(path, { method: 'POST', body, headers: { 'Accept-Language': auth.locale } })
  }

  /** Signs in and opens the workspace; resolves to the error text to show, or null. */
  async function signIn(email: string, password: string): Promise<string | null> {
    const response = await postAuth('/api/auth/login', { email, password })
    const data = (await response.json()) as AuthAnswer
    if (!response.ok) return data.error || 'Login failed'
    auth.setToken(data.token ?? '')
    auth.setUser(data.user ?? null)
    await router.push({ name: 'dashboard' })
    return null
  }

  /** Registers an account; resolves to the backend's message (may be empty) or throws its error. */
  async function register(
    name: string,
    email: string,
    password: string,
  ): Promise<{ error?: string; message?: string }> {
    const response = await postAuth('/api/auth/register', { name: name || null, email, password })
    const data = (await response.json()) as AuthAnswer
    if (!response.ok) return { error: data.error || 'Registration failed' }
    return { message: data.message ?? '' }
  }

  /** Overlays the stored user with the backend's copy and hands the user settings on. */
  async function refreshUser(): Promise<void> {
    try {
      const response = await directCall('/api/auth/me', { token: auth.token })
      if (!response.ok) return
      const data = (await response.json()) as { user?: User }
      if (!data?.user) return
      auth.setUser({ ...(auth.user ?? {}), ...data.user } as User)
      workspaceHooks.onUserSettings(Array.isArray(data.user.settings) ? data.user.settings : [])
    } catch (error) {
      console.error('Failed to load user settings:', error)
    }
  }

  async function signOut(): Promise<void> {
    auth.logout()
    tabs.clearTabs()
    await router.push({ name: 'login' })
  }

  return { signIn, register, refreshUser, signOut }
}
