/// <reference types="vitest/config" />
import { fileURLToPath, URL } from 'node:url'
import { defineConfig, type Plugin } from 'vite'
import vue from '@vitejs/plugin-vue'

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url))

// The backend address compiled into the client. Empty means: the page's own origin when it is
// http(s) (a browser served by tarnel-server), else the local server (the desktop host).
// The icon font's style sheets list woff, ttf and svg fallbacks too; every engine we run in reads
// woff2, so the others are dropped to keep megabytes of fonts out of the build.
function woff2OnlyIconFonts(): Plugin {
  return {
    name: 'tarnel:woff2-only-icon-fonts',
    enforce: 'pre',
    transform(code, id) {
      if (!/@phosphor-icons[\\/]web[\\/].*\.css$/.test(id)) return null
      return code.replace(/src:([^;]*);/g, (_all, list: string) => {
        const woff2 = list.split(/,(?![^(]*\))/).filter((entry) => entry.includes('woff2'))
        return `src: ${woff2.join(', ').trim()};`
      })
    },
  }
}

const defaultApiUrl = (process.env.TARNEL_DEFAULT_API_URL ?? '').trim().replace(/\/+$/, '')

export default defineConfig({
  base: '/app/',
  plugins: [woff2OnlyIconFonts(), vue()],
  define: {
    __TARNEL_DEFAULT_API_URL__: JSON.stringify(defaultApiUrl),
  },
  resolve: {
    alias: {
      '@core': here('./core'),
      '@workspace': here('./workspace'),
      '@time': here('./time'),
      '@recipes': here('./recipes'),
      '@admin': here('./admin'),
      '@assets': here('./assets'),
    },
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 700,
    manifest: true,
  },
  test: {
    environment: 'happy-dom',
    include: ['**/*.test.ts'],
    exclude: ['node_modules/**', 'dist/**'],
    restoreMocks: true,
  },
})
