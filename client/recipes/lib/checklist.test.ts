import { describe, expect, it } from 'vitest'
import { checklistText, fileStem, locationLabel, recipeJson, recipeLink, todayTitle } from './checklist'

const kitchen = { folder: { title: 'Kitchen' } }
const recipe = {
  id: 7,
  title: 'Weekly  Shop List',
  tasks: [
    { id: 1, title: 'Chop onions', completed: true, task_list: { title: 'Prep', folder_item: kitchen }, folder_item: kitchen },
    { id: 2, title: 'Buy milk', completed: false, task_list: null, folder_item: kitchen },
    { id: 3, title: 'Stray', completed: 0, task_list: null, folder_item: null },
    { id: 4, title: 'Loose list task', completed: 1, taskList: { title: 'Errands', folderItem: null } },
  ],
}

describe('recipe checklist', () => {
  it('labels each task by its folder and list', () => {
    expect(recipe.tasks.map((task) => locationLabel(task, 'Workspace'))).toEqual([
      'Kitchen > Prep',
      'Kitchen',
      'Workspace',
      'Errands',
    ])
  })

  it('writes the plain-text checklist line by line', () => {
    expect(checklistText(recipe, 'Workspace')).toBe(
      'RECIPE: Weekly  Shop List\n' +
        '=========================\n' +
        '\n' +
        '1. [x] Chop onions (Kitchen > Prep)\n' +
        '2. [ ] Buy milk (Kitchen)\n' +
        '3. [ ] Stray (Workspace)\n' +
        '4. [x] Loose list task (Errands)\n',
    )
  })

  it('writes the JSON download with booleans and labels', () => {
    const link = recipeLink('http://host:8080', 7)
    expect(link).toBe('http://host:8080/app/recipes?id=7')
    const data = JSON.parse(recipeJson(recipe, link, 'Workspace'))
    expect(data).toMatchObject({ id: 7, title: 'Weekly  Shop List', recipe_url: link })
    expect(data.tasks.map((t: { completed: unknown }) => t.completed)).toEqual([true, false, false, true])
    expect(data.tasks[0]).toEqual({ id: 1, title: 'Chop onions', completed: true, location: 'Kitchen > Prep' })
  })

  it('names files and proposes the date as title', () => {
    expect(fileStem('Weekly  Shop List')).toBe('weekly_shop_list')
    expect(fileStem('Tab\tand\nline')).toBe('tab_and_line')
    expect(todayTitle(new Date(2025, 2, 7, 23, 59))).toBe('2025-03-07')
  })
})
