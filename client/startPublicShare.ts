// The app of a share link's visitor (share.ts chooses it): the public page with its state and the
// alert box on Pinia, nothing of the workspace.
import { createApp } from 'vue'
import { createPinia } from 'pinia'
import PublicShareApp from '@sharing/views/PublicShareApp.vue'

export function startPublicShare(token: string): void {
  createApp(PublicShareApp, { token }).use(createPinia()).mount('#app')
}
