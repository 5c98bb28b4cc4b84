// What a recipe becomes outside the app: its link, the place of each task, the plain-text
// checklist and the JSON download, and the title proposed when the basket is saved.

/** The parts of a recipe task that say where it lives (snake_case or camelCase, as sent). */
interface Placed {
  id: number
  title: string
  completed?: boolean | number | null
  task_list?: { title?: string; folder_item?: Placement | null; folderItem?: Placement | null } | null
  taskList?: Placed['task_list']
  folder_item?: Placement | null
  folderItem?: Placement | null
}
interface Placement {
  folder?: { title?: string } | null
}

export interface RecipeLike {
  id: number
  title: string
  tasks: Placed[]
}

/** The recipe's page in the client: opening it shows the Recipes tab with the recipe selected. */
export function recipeLink(origin: string, id: number): string {
  return `${origin}/app/recipes?id=${id}`
}

/** "Folder > List", the part that exists, or `workspace` when the task has neither. */
export function locationLabel(task: Placed, workspace: string): string {
  const list = task.task_list ?? task.taskList ?? null
  const folderOf = (placement: Placement | null | undefined) => placement?.folder?.title || ''
  const listPart = list?.title || ''
  const folderPart = list ? folderOf(list.folder_item ?? list.folderItem) : folderOf(task.folder_item ?? task.folderItem)
  if (folderPart && listPart) return `${folderPart} > ${listPart}`
  return folderPart || listPart || workspace
}

/** File name stem: the title in lower case, each run of white space one underscore. */
export function fileStem(title: string): string {
  return title.toLowerCase().replace(/\s+/g, '_')
}

/** The plain-text checklist: a heading, its underline, then one numbered line per task. */
export function checklistText(recipe: RecipeLike, workspace: string): string {
  const heading = `RECIPE: ${recipe.title}`
  const lines = [heading, '='.repeat(heading.length), '']
  recipe.tasks.forEach((task, index) => {
    const box = task.completed ? '[x]' : '[ ]'
    lines.push(`${index + 1}. ${box} ${task.title} (${locationLabel(task, workspace)})`)
  })
  return lines.map((line) => `${line}\n`).join('')
}

/** The JSON download of a recipe, indented by two spaces. */
export function recipeJson(recipe: RecipeLike, link: string, workspace: string): string {
  const tasks = recipe.tasks.map((task) => ({
    id: task.id,
    title: task.title,
    completed: Boolean(task.completed),
    location: locationLabel(task, workspace),
  }))
  return JSON.stringify({ id: recipe.id, title: recipe.title, recipe_url: link, tasks }, null, 2)
}

/** Today's local date as YYYY-MM-DD, the title proposed for a new recipe. */
export function todayTitle(now: Date = new Date()): string {
  const pad = (n: number) => String(n).padStart(2, '0')
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`
}
