// The user's priorities and registered tags, read from the user settings.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import type { UserSetting } from '@core/api'
import { useSettingsStore } from '@core/stores/settings'
import { parsePriorities } from '../lib/priorities'
import { parseTags } from '../lib/tags'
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
    if (parsed.storeDefaults && !defaultsStored) {
      defaultsStored = true
      void useSettingsStore().saveSetting('custom_priorities', JSON.stringify(parsed.list))
    }
  }

  function setRegisteredTags(list: TagRecord[]) {
    tags.value = list
    void useSettingsStore().saveSetting('custom_tags', JSON.stringify(list))
  }

  const priorityById = (id: string | null | undefined) =>
    id == null ? undefined : priorities.value.find((priority) => priority.id === id)

  return { priorities, tags, applyUserSettings, setRegisteredTags, priorityById }
})
