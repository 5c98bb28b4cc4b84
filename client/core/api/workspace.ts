// The lists the workspace frame keeps for every view: the team's folders and the user's shares.
import { get } from './endpoint'
import type { Folder, Share } from './records'

export const folderList = () => get<Folder[]>('/api/folders')
export const shareList = () => get<Share[]>('/api/shares')
