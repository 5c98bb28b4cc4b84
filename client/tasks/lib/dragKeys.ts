// Drag keys of the task rows: `e{folder item id}` at the top level and `n{list id}:{task id}`
// inside an expanded list.
export const topKey = (folderItemId: number) => `e${folderItemId}`
export const nestedKey = (listId: number, taskId: number) => `n${listId}:${taskId}`
/** The list a nested key belongs to; null for a top-level key. */
export const listOfKey = (key: string) => (key.startsWith('n') ? Number(key.slice(1).split(':')[0]) : null)
