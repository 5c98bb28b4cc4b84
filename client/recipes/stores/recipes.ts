// Recipes: the saved recipes, Collection Mode and the basket of collected tasks. The mode and
// the basket's size are mirrored into the shared settings store, which task rows and the
// sidebar read. The basket lives in memory only.
import { defineStore } from 'pinia'
import { computed, ref, watch } from 'vue'
import { directCall, failureMessage, request } from '@core/api'
import { useAuthStore } from '@core/stores/auth'
import { useDialogStore } from '@core/stores/dialog'
import { useSettingsStore } from '@core/stores/settings'
import * as api from '../api/recipes'
import type { BasketTask, Recipe, RecipeTask } from '../types'

export const useRecipesStore = defineStore('recipes', () => {
  const shared = useSettingsStore()
  const recipes = ref<Recipe[]>([])
  const basketTasks = ref<BasketTask[]>([])

  const isCollectionMode = computed(() => shared.collectionMode)
  const basketCount = computed(() => basketTasks.value.length)
  watch(basketCount, (count) => (shared.basketCount = count), { immediate: true })

  function toggleCollectionMode() {
    shared.collectionMode = !shared.collectionMode
    if (!shared.collectionMode) clearBasket()
  }
  function addToBasket(task: BasketTask) {
    if (!isInBasket(task.id)) basketTasks.value.push({ ...task })
  }
  function removeFromBasket(taskId: number) {
    basketTasks.value = basketTasks.value.filter((task) => task.id !== taskId)
  }
  function clearBasket() {
    basketTasks.value = []
  }
  const isInBasket = (taskId: number) => basketTasks.value.some((task) => task.id === taskId)

  /** Runs a change; a failure is shown in an alert and gives null. */
  async function change<Answer>(endpoint: Parameters<typeof request<Answer>>[0]): Promise<Answer | null> {
    try {
      return await request(endpoint)
    } catch (error) {
      void useDialogStore().alert(error instanceof Error ? error.message : String(error))
      return null
    }
  }

  async function fetchRecipes() {
    if (!useAuthStore().token) return
    try {
      recipes.value = await request(api.recipes())
    } catch (error) {
      console.error('Failed to fetch recipes:', error)
    }
  }

  async function createRecipe(title: string, taskIds: number[]): Promise<Recipe | null> {
    const answer = await change(api.createRecipe(title, taskIds))
    if (!answer) return null
    await fetchRecipes()
    return answer.recipe
  }

  async function updateRecipe(id: number, data: { title: string }): Promise<Recipe | null> {
    const answer = await change(api.updateRecipe(id, data))
    if (!answer) return null
    await fetchRecipes()
    return answer.recipe
  }

  async function deleteRecipe(id: number): Promise<boolean> {
    if (!(await change(api.deleteRecipe(id)))) return false
    await fetchRecipes()
    return true
  }

  /** Ticks a recipe's task done or open; the shown recipe follows on success. */
  async function toggleTaskDone(task: RecipeTask, failedText: string): Promise<boolean> {
    const dialog = useDialogStore()
    const completed = !task.completed
    try {
      const response = await directCall(api.setTaskCompleted(task.id, completed))
      if (!response.ok) {
        void dialog.alert(await failureMessage(response, failedText))
        return false
      }
    } catch (error) {
      void dialog.alert(error instanceof Error ? error.message : String(error))
      return false
    }
    task.completed = completed
    return true
  }

  const printRecipe = (id: number, recipeUrl: string) => change(api.printRecipe(id, recipeUrl))
  const printTest = () => change(api.printTest())

  return {
    recipes,
    basketTasks,
    isCollectionMode,
    basketCount,
    toggleCollectionMode,
    addToBasket,
    removeFromBasket,
    clearBasket,
    isInBasket,
    fetchRecipes,
    createRecipe,
    updateRecipe,
    deleteRecipe,
    toggleTaskDone,
    printRecipe,
    printTest,
  }
})
