// The recipes and printing endpoints.
import { del, get, post, put, type Answer, type Schema } from '@core/api'
import type { Recipe } from '../types'

type JobQueued = Answer<'JobQueued'>

export const recipes = () => get<Recipe[]>('/api/recipes')
export const createRecipe = (title: string, taskIds: number[]) =>
  post<Answer<'RecipeAnswer'>>('/api/recipes', { title, task_ids: taskIds })
export const updateRecipe = (id: number, data: { title: string }) => put<Answer<'RecipeAnswer'>>(`/api/recipes/${id}`, data)
export const deleteRecipe = (id: number) => del<Schema<'Success'>>(`/api/recipes/${id}`)
export const printRecipe = (id: number, recipeUrl: string) =>
  post<JobQueued>(`/api/recipes/${id}/print`, { recipe_url: recipeUrl })
export const printTest = () => post<JobQueued>('/api/print/test')
export const setTaskCompleted = (id: number, completed: boolean) =>
  put<Answer<'TaskAnswer'>>(`/api/tasks/${id}`, { completed })
