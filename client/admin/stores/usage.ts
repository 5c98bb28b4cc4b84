// The signed-in user's usage against the plan's caps, and the plan-limit window.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import { request } from '@core/api'
import * as api from '../api/admin'
import type { LimitsUsage } from '../types'

export const DEFAULT_LIMIT_MESSAGE = 'Hai superato il limite consentito dal tuo piano.'

export const useUsageStore = defineStore('usage', () => {
  const usage = ref<LimitsUsage | null>(null)
  const limitMessage = ref<string | null>(null)

  async function fetchUsage() {
    try {
      usage.value = await request(api.limitsUsage())
    } catch (error) {
      console.error('Failed to fetch limits usage:', error)
    }
  }

  /** Shows the plan-limit window for a refusal; a second refusal replaces the message. */
  function showLimit(detail: unknown) {
    const message = (detail as { message?: unknown } | null)?.message
    limitMessage.value = typeof message === 'string' && message ? message : DEFAULT_LIMIT_MESSAGE
  }

  return { usage, limitMessage, fetchUsage, showLimit }
})
