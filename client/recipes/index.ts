// The recipes area: Collection Mode (its header toggle, the task rows' Sel box and the floating
// basket), the Recipes tab and printing. Collection mode and basket count are mirrored into the
// core settings store (@core/stores/settings), since task rows and the sidebar show them.
import { defineAsyncComponent } from 'vue'
import type { Shell } from '@core/shell'

export function installRecipes(shell: Shell): void {
  shell.registerTabKind({
    type: 'recipes',
    icon: 'receipt',
    view: defineAsyncComponent(() => import('./views/RecipesView.vue')),
    route: { path: '/recipes', name: 'dashboard-recipes' },
    single: { title: 'Recipes' },
  })
  shell.fillSlot('selCell', defineAsyncComponent(() => import('./components/SelCell.vue')))
  shell.fillSlot('folderHeaderControls', defineAsyncComponent(() => import('./components/CollectionToggle.vue')))
  shell.addOverlay(defineAsyncComponent(() => import('./components/CollectionBasket.vue')))
  shell.addItemActions({
    collectTask: (task, location) =>
      void import('./stores/recipes').then(({ useRecipesStore }) => useRecipesStore().addToBasket({ ...task, location })),
  })
}
