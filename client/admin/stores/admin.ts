// The admin panel's plans and users. Every save or delete reloads both lists; a failure is
// logged and shown with the backend's message, else the given fallback text.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import { request } from '@core/api'
import { useDialogStore } from '@core/stores/dialog'
import * as api from '../api/admin'
import type { ManagedUser, Plan, PlanBody, UserBody } from '../types'

export const useAdminStore = defineStore('admin', () => {
  const plans = ref<Plan[]>([])
  const users = ref<ManagedUser[]>([])
  const loading = ref(false)

  async function load() {
    loading.value = true
    try {
      plans.value = await request(api.plans())
      users.value = await request(api.users())
    } catch (error) {
      console.error('Failed to load admin data:', error)
    } finally {
      loading.value = false
    }
  }

  async function attempt(run: () => Promise<unknown>, logText: string, fallback: string): Promise<boolean> {
    try {
      await run()
    } catch (error) {
      console.error(logText, error)
      const message = error instanceof Error && error.message ? error.message : fallback
      void useDialogStore().alert(message)
      return false
    }
    await load()
    return true
  }

  const savePlan = (id: number | null, body: PlanBody, fallback: string) =>
    attempt(
      () => request(id === null ? api.createPlan(body) : api.updatePlan(id, body)),
      'Failed to save plan:',
      fallback,
    )
  const deletePlan = (id: number, fallback: string) =>
    attempt(() => request(api.deletePlan(id)), 'Failed to delete plan:', fallback)
  const saveUser = (id: number, body: UserBody, fallback: string) =>
    attempt(() => request(api.updateUser(id, body)), 'Failed to save user limits:', fallback)

  return { plans, users, loading, load, savePlan, deletePlan, saveUser }
})
