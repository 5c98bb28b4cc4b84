/// <reference types="vitest/config" />
import { fileURLToPath, URL } from 'node:url'
import { defineConfig, type Plugin } from 'vite'
import vue from '@vitejs/plugin-vue'
import { readdirSync, readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib'
import { iconMaskSheet } from './scripts/iconMasks.ts'
import { PUBLIC_ICONS } from './sharing/lib/publicIcons.ts'

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url))

/** The client's folders, each reachable as `@name`. */
const AREAS = [
  'core',
  'folders',
  'tasks',
  'documents',
  'sharing',
  'time',
  'planning',
  'recipes',
  'admin',
  'assets',
]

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

// The public share page draws its few icons from the icon set's outlines instead of its fonts:
// its (otherwise empty) sheet is written here from the page's list of icons.
function publicIconSheet(): Plugin {
  const sheet = here('./sharing/views/publicIcons.css')
  return {
    name: 'tarnel:public-icon-sheet',
    enforce: 'pre',
    transform(_code, id) {
      return id.split('?')[0] === sheet ? iconMaskSheet(PUBLIC_ICONS) : null
    },
  }
}

// Brotli and gzip copies of every text file of the build (name.br, name.gz), made once at their
// best settings, so that tarnel-server answers each client with the smallest it accepts without
// compressing anything itself. A copy that would not be smaller is not written.
const textFile = /\.(html|js|mjs|css|json|map|svg|txt|webmanifest|xml)$/
function precompressedCopies(): Plugin {
  let outDir = ''
  const filesUnder = (dir: string): string[] =>
    readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
      entry.isDirectory() ? filesUnder(join(dir, entry.name)) : [join(dir, entry.name)],
    )
  return {
    name: 'tarnel:precompressed-copies',
    apply: 'build',
    configResolved(config) {
      outDir = join(config.root, config.build.outDir)
    },
    closeBundle() {
      for (const file of filesUnder(outDir).filter((name) => textFile.test(name))) {
        const content = readFileSync(file)
        const copies: [string, Buffer][] = [
          [
            '.br',
            brotliCompressSync(content, {
              params: {
                [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY,
                [zlib.BROTLI_PARAM_MODE]: zlib.BROTLI_MODE_TEXT,
                [zlib.BROTLI_PARAM_SIZE_HINT]: content.length,
              },
            }),
          ],
          ['.gz', gzipSync(content, { level: zlib.Z_BEST_COMPRESSION })],
        ]
        for (const [suffix, copy] of copies) {
          if (copy.length < content.length) writeFileSync(file + suffix, copy)
        }
      }
    },
  }
}

const defaultApiUrl = (process.env.TARNEL_DEFAULT_API_URL ?? '').trim().replace(/\/+$/, '')

export default defineConfig({
  base: '/app/',
  plugins: [woff2OnlyIconFonts(), publicIconSheet(), vue(), precompressedCopies()],
  define: {
    __TARNEL_DEFAULT_API_URL__: JSON.stringify(defaultApiUrl),
  },
  resolve: {
    // One alias per area; a new area's folder needs no change here.
    alias: Object.fromEntries(AREAS.map((area) => [`@${area}`, here(`./${area}`)])),
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 700,
    manifest: true,
    rolldownOptions: {
      // Two pages: the workspace, and a share link's page (tarnel-server answers /app/share/...
      // with share.html), each starting what it needs without first asking which it is.
      input: { index: here('./index.html'), share: here('./share.html') },
    },
  },
  test: {
    environment: 'happy-dom',
    include: ['**/*.test.ts'],
    exclude: ['node_modules/**', 'dist/**'],
    restoreMocks: true,
    // Every area registers with the shell before each test file, as at start-up.
    setupFiles: ['./test-setup.ts'],
  },
})
