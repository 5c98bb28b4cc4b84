// The task lists of a folder, for the move dialog (through the API client).
import { api } from '@core/api'
import type { FolderItem, TaskList } from '../types'

export async function taskListsOfFolder(folderId: number): Promise<TaskList[] | null> {
  try {
    const items = await api.get<FolderItem[]>(`/api/folders/${folderId}/items`)
    return items
      .filter((entry) => entry.item_type === 'task_list')
      .map((entry) => (entry.item ?? entry.details) as TaskList)
  } catch (error) {
    console.error('Failed to load task lists:', error)
    return null
  }
}
