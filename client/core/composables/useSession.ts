// Sign-in, registration, sign-out and the refresh of the stored user. These are direct calls:
// a 401 here is an ordinary failure and never ends the session by itself.
import { useRouter } from 'vue-router'
import { directCall, type Endpoint } from '@core/api'
import { currentUser, login, register as registration, type AuthAnswer } from '@core/api/session'
import { useAuthStore, type User } from '@core/stores/auth'
import { useTabsStore } from '@core/stores/tabs'

/** Overlays the stored user with the backend's copy (with the user settings). */
export async function refreshUser(): Promise<void> {
  const auth = useAuthStore()
  try {
    const response = await directCall(currentUser(), { token: auth.token })
    if (!response.ok) return
    const data = (await response.json()) as { user?: User }
    if (!data?.user) return
    auth.setUser({ ...(auth.user ?? {}), ...data.user } as User)
  } catch (error) {
    console.error('Failed to load user settings:', error)
  }
}

export function useSession() {
  const auth = useAuthStore()
  const tabs = useTabsStore()
  const router = useRouter()

  function postAuth(endpoint: Endpoint<AuthAnswer>): Promise<Response> {
    return directCall(endpoint, { token: null, headers: { 'Accept-Language': auth.locale } })
  }

  /** Signs in and opens the workspace; resolves to the error text to show, or null. */
  async function signIn(email: string, password: string): Promise<string | null> {
    const response = await postAuth(login(email, password))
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
    const response = await postAuth(registration(name || null, email, password))
    const data = (await response.json()) as AuthAnswer
    if (!response.ok) return { error: data.error || 'Registration failed' }
    return { message: data.message ?? '' }
  }

  async function signOut(): Promise<void> {
    auth.logout()
    tabs.clearTabs()
    await router.push({ name: 'login' })
  }

  return { signIn, register, refreshUser, signOut }
}
