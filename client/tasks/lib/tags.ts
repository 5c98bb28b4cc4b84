// Tags: records or plain names, drawn in their colour.
import type { TagRecord, TaskTag } from '../types'

export const DEFAULT_TAG_COLOR = '#4589ff'

export const tagName = (tag: TaskTag): string => (typeof tag === 'string' ? tag : (tag?.name ?? ''))
export const tagColor = (tag: TaskTag): string =>
  typeof tag === 'string' ? DEFAULT_TAG_COLOR : tag?.color || DEFAULT_TAG_COLOR

const same = (a: string, b: string) => a.toLowerCase() === b.toLowerCase()

/** Colour on a faint background of itself with a light border: tag chips and priority badges. */
export function chipStyle(color: string): Record<string, string> {
  return { color, background: `${color}15`, borderColor: `${color}40` }
}

/** The registered tags held in the `custom_tags` setting: a list of records; anything else is none. */
export function parseTags(value: string | null | undefined): TagRecord[] {
  if (!value) return []
  try {
    const parsed: unknown = JSON.parse(value)
    if (!Array.isArray(parsed)) return []
    return parsed
      .map((tag) => (typeof tag === 'string' ? { name: tag } : (tag as TagRecord)))
      .filter((tag) => tag && typeof tag.name === 'string' && tag.name !== '')
  } catch {
    return []
  }
}

export interface AddTagResult {
  taskTags: TaskTag[]
  registered: TagRecord[]
  /** True when the registered list grew and must be saved. */
  registeredChanged: boolean
}

/**
 * Adds a tag by name: a registered tag's colour wins over the picker's; a tag the task already has
 * (any letter case) is not added twice; a new name is also registered.
 */
export function addTaskTag(
  taskTags: readonly TaskTag[],
  registered: readonly TagRecord[],
  name: string,
  pickerColor: string,
): AddTagResult {
  const trimmed = name.trim()
  if (!trimmed) return { taskTags: [...taskTags], registered: [...registered], registeredChanged: false }
  const known = registered.find((tag) => same(tag.name, trimmed))
  const color = known?.color || pickerColor
  const nextTask = taskTags.some((tag) => same(tagName(tag), trimmed))
    ? [...taskTags]
    : [...taskTags, { name: trimmed, color }]
  if (known) return { taskTags: nextTask, registered: [...registered], registeredChanged: false }
  return { taskTags: nextTask, registered: [...registered, { name: trimmed, color }], registeredChanged: true }
}

/** Registered tags the task does not have yet, narrowed to those containing the typed text. */
export function tagSuggestions(registered: readonly TagRecord[], taskTags: readonly TaskTag[], typed: string): TagRecord[] {
  const have = new Set(taskTags.map((tag) => tagName(tag).toLowerCase()))
  const needle = typed.trim().toLowerCase()
  return registered.filter(
    (tag) => !have.has(tag.name.toLowerCase()) && (!needle || tag.name.toLowerCase().includes(needle)),
  )
}
