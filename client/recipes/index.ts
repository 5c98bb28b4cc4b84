// The recipes area: recipes and printing. Its view is not built yet: the tab kind shows the
// placeholder until its `view:` line names the real view. Its collection mode and basket count
// live in the core settings store (@core/stores/settings), since task rows and the sidebar show them.
import { tabPlaceholder, type Shell } from '@core/shell'

export function installRecipes(shell: Shell): void {
  shell.registerTabKind({
    type: 'recipes',
    icon: 'receipt',
    view: tabPlaceholder,
    route: { path: '/recipes', name: 'dashboard-recipes' },
    single: { title: 'Recipes' },
  })
}
