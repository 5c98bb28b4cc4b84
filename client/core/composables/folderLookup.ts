// One folder by id through the API client; null when it cannot be loaded.
import { api } from '@core/api'
import type { FolderRecord } from '@core/extensions'

export async function getFolder(id: number): Promise<FolderRecord | null> {
  try {
    return await api.get<FolderRecord>(`/api/folders/${id}`)
  } catch {
    return null
  }
}
