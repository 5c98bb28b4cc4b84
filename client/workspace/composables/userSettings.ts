// Writing one user setting; a failure is only logged.
import { directCall } from '@core/api'
import { useAuthStore } from '@core/stores/auth'

export async function sendSetting(key: string, value: string): Promise<boolean> {
  try {
    const response = await directCall('/api/users/settings', {
      method: 'POST',
      token: useAuthStore().token,
      body: { setting_key: key, setting_value: value },
    })
    if (!response.ok) throw new Error(`${response.status}`)
    return true
  } catch (error) {
    console.error(`Failed to save setting ${key}:`, error)
    return false
  }
}
