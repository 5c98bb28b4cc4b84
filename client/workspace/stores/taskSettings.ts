// The user's priorities and registered tags, read from the user settings.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import type { UserSetting } from '@core/stores/auth'
import { sendSetting } from '../composables/userSettings'
import { parsePriorities } from '../lib/priorities'
import { parseTags } from '../lib/tags'
import { thermalPrinterUrl } from '../extensions'
import type { Priority, TagRecord } from '../types'

export const useTaskSettingsStore = defineStore('taskSettings', () => {
  const priorities = ref<Priority[]>(parsePriorities(null).list)
  const tags = ref<TagRecord[]>([])
  let defaultsStored = false

  /** Applies the settings of a user refresh; missing priorities are stored as the defaults, once. */
  function applyUserSettings(settings: UserSetting[]) {
    const value = (key: string) => settings.find((setting) => setting.setting_key === key)?.setting_value
    const parsed = parsePriorities(value('custom_priorities'))
    priorities.value = parsed.list
    tags.value = parseTags(value('custom_tags'))
    thermalPrinterUrl.value = value('thermal_printer_url') ?? ''
    if (parsed.storeDefaults && !defaultsStored) {
      defaultsStored = true
      void sendSetting('custom_priorities', JSON.stringify(parsed.list))
    }
  }

  function setRegisteredTags(list: TagRecord[]) {
    tags.value = list
    void sendSetting('custom_tags', JSON.stringify(list))
  }

  const priorityById = (id: string | null | undefined) =>
    id == null ? undefined : priorities.value.find((priority) => priority.id === id)

  return { priorities, tags, applyUserSettings, setRegisteredTags, priorityById }
})
