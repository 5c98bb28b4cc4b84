// State that several areas show but one area owns, kept here so that no area reaches into
// another: the user's thermal printer address (a user setting, owned by the settings), and the
// recipes' collection mode and basket count. The owning areas fill it in.
import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { directCall, type UserSetting } from '@core/api'
import { saveUserSetting } from '@core/api/session'
import { useAuthStore } from './auth'

export const useSettingsStore = defineStore('settings', () => {
  const auth = useAuthStore()

  /** The user settings of the last refresh of the signed-in user. */
  const userSettings = computed<UserSetting[]>(() =>
    Array.isArray(auth.user?.settings) ? auth.user.settings : [],
  )
  const settingValue = (key: string) =>
    userSettings.value.find((setting) => setting.setting_key === key)?.setting_value

  /** The printer field of the settings while it is edited; null follows the stored setting. */
  const printerUrlDraft = ref<string | null>(null)
  /** The thermal printer address, trimmed; empty when none is set. It follows an unsaved edit. */
  const thermalPrinterUrl = computed(() => (printerUrlDraft.value ?? settingValue('thermal_printer_url') ?? '').trim())

  /** Whether collection mode is on (recipes). */
  const collectionMode = ref(false)
  /** Number of tasks in the recipe basket, shown as a badge on the Recipes row. */
  const basketCount = ref(0)

  /** Writes one user setting; a failure is only logged. */
  async function saveSetting(key: string, value: string): Promise<boolean> {
    try {
      const response = await directCall(saveUserSetting(key, value))
      if (!response.ok) throw new Error(`${response.status}`)
      return true
    } catch (error) {
      console.error(`Failed to save setting ${key}:`, error)
      return false
    }
  }

  return { userSettings, settingValue, printerUrlDraft, thermalPrinterUrl, collectionMode, basketCount, saveSetting }
})
