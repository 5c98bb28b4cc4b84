// Saving the printer address from the settings, with the outcome shown to the user.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import { directCall, failureMessage } from '@core/api'
import { saveUserSetting } from '@core/api/session'
import { useDialogStore } from '@core/stores/dialog'
import { useSettingsStore } from '@core/stores/settings'

export const usePrinterStore = defineStore('printer', () => {
  const saving = ref(false)

  /** Stores the trimmed field; alerts `savedText` on success, else the failure. */
  async function savePrinterUrl(savedText: string): Promise<boolean> {
    const settings = useSettingsStore()
    const dialog = useDialogStore()
    const value = (settings.printerUrlDraft ?? settings.thermalPrinterUrl).trim()
    saving.value = true
    try {
      const response = await directCall(saveUserSetting('thermal_printer_url', value))
      if (!response.ok) {
        void dialog.alert(await failureMessage(response, 'Failed to save settings'))
        return false
      }
      settings.printerUrlDraft = value
      void dialog.alert(savedText)
      return true
    } catch (error) {
      void dialog.alert(error instanceof Error ? error.message : String(error))
      return false
    } finally {
      saving.value = false
    }
  }

  return { saving, savePrinterUrl }
})
