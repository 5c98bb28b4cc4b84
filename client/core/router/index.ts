import { createRouter, createWebHistory, type RouteLocationNormalized, type Router } from 'vue-router'
import { useAuthStore } from '@core/stores/auth'
import { appRoutes } from './routes'

/** Signed-out visitors go to the sign-in page, signed-in users away from the guest pages. */
export function guard(to: RouteLocationNormalized) {
  const auth = useAuthStore()
  if (to.meta.requiresAuth && !auth.isAuthenticated) return { name: 'login' }
  if (to.meta.guest && auth.isAuthenticated) return { name: 'dashboard' }
  return true
}

/** The router of the client; create it after the areas are installed. */
export function createAppRouter(): Router {
  const router = createRouter({ history: createWebHistory('/app/'), routes: appRoutes() })
  router.beforeEach(guard)
  return router
}
