import type { RouteRecordRaw } from 'vue-router'
import { publicShareView } from '@core/extensions'

const Dashboard = () => import('@core/views/Dashboard.vue')
const workspace = { requiresAuth: true }

export const routes: RouteRecordRaw[] = [
  { path: '/login', name: 'login', component: () => import('@core/views/Login.vue'), meta: { guest: true } },
  {
    path: '/register',
    name: 'register',
    component: () => import('@core/views/Register.vue'),
    meta: { guest: true },
  },
  { path: '/', name: 'dashboard', component: Dashboard, meta: workspace },
  { path: '/all-tasks', name: 'dashboard-all-tasks', component: Dashboard, meta: workspace },
  { path: '/settings', name: 'dashboard-settings', component: Dashboard, meta: workspace },
  { path: '/stats', name: 'dashboard-stats', component: Dashboard, meta: workspace },
  { path: '/calendar', name: 'dashboard-calendar', component: Dashboard, meta: workspace },
  { path: '/recipes', name: 'dashboard-recipes', component: Dashboard, meta: workspace },
  { path: '/share/:token', name: 'public-share', component: publicShareView, meta: { guest: true } },
  { path: '/trash', name: 'dashboard-trash', component: Dashboard, meta: workspace },
  { path: '/folder/:id', name: 'dashboard-folder', component: Dashboard, meta: workspace },
  { path: '/note/:id', name: 'dashboard-note', component: Dashboard, meta: workspace },
  { path: '/:pathMatch(.*)*', redirect: '/' },
]
