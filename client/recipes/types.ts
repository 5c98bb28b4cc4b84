// Record types of the recipes area.
import type { Schema, Task } from '@core/api'

export type Recipe = Schema<'Recipe'>
export type RecipeTask = Schema<'RecipeTask'>

/** A task in the collection basket: the record as shown where it was ticked, with its place. */
export type BasketTask = Task & { location: string }
