// The pages of the client: sign-in, registration, the public share page and the workspace, whose
// routes come from the tab kinds registered with the shell (each opens its tab in the workspace).
import type { RouteRecordRaw } from 'vue-router'
import { shell as defaultShell, type Shell } from '@core/shell'

const Dashboard = () => import('@core/views/Dashboard.vue')
const PublicSharePlaceholder = () => import('@core/views/placeholders/PublicSharePlaceholder.vue')
const workspace = { requiresAuth: true }

/** Every route, read from the shell once its areas are installed. */
export function appRoutes(shell: Pick<Shell, 'tabKinds' | 'slots'> = defaultShell): RouteRecordRaw[] {
  const tabRoutes: RouteRecordRaw[] = shell
    .tabKinds()
    .filter((kind) => kind.route)
    .map((kind) => ({
      path: kind.route!.path,
      name: kind.route!.name,
      component: Dashboard,
      meta: workspace,
    }))
  return [
    {
      path: '/login',
      name: 'login',
      component: () => import('@core/views/Login.vue'),
      meta: { guest: true },
    },
    {
      path: '/register',
      name: 'register',
      component: () => import('@core/views/Register.vue'),
      meta: { guest: true },
    },
    { path: '/', name: 'dashboard', component: Dashboard, meta: workspace },
    ...tabRoutes,
    {
      path: '/share/:token',
      name: 'public-share',
      component: shell.slots.publicSharePage ?? PublicSharePlaceholder,
      props: true,
      meta: { guest: true, ownPreferences: true },
    },
    { path: '/:pathMatch(.*)*', redirect: '/' },
  ]
}
