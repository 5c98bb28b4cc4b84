// @vitest-environment node
// What the files of a visitor's start-up name, followed through their imports from
// startPublicShare.ts: that start-up draws only the icons of its list (it loads no icon font) and
// loads only the page's texts (page.en.ts, page.it.ts), so both must cover what the files name.
import { existsSync, readFileSync } from 'node:fs'
import { dirname, join, relative, resolve } from 'node:path'
import { fileURLToPath } from 'node:url'
import { beforeAll, expect, it } from 'vitest'
import en from '@core/i18n/en'
import pageEn from '@core/i18n/page.en'
import pageIt from '@core/i18n/page.it'
import type { MessageTree } from '@core/shell'
import { PUBLIC_ICONS } from './publicIcons'

const root = fileURLToPath(new URL('../..', import.meta.url))
// Static imports and re-exports (type-only ones load nothing) and dynamic imports.
const IMPORT = /\b(?:import|export)\s+(type\s+)?(?:[^'";]*?\bfrom\s*)?['"]([^'"]+)['"]|\bimport\s*\(\s*['"]([^'"]+)['"]\s*\)/g

/** The source file an import names (aliases are folders of the client), or null for a package or a style sheet. */
function sourceOf(importer: string, name: string): string | null {
  let base: string
  if (name.startsWith('.')) base = resolve(dirname(importer), name)
  else if (name.startsWith('@') && existsSync(join(root, name.slice(1).split('/')[0]))) base = join(root, name.slice(1))
  else return null
  const candidates = [base, `${base}.ts`, `${base}.vue`, join(base, 'index.ts')]
  return candidates.find((file) => /\.(ts|vue)$/.test(file) && existsSync(file)) ?? null
}

/** Every source file the start-up loads, with its text. */
function startupFiles(): Map<string, string> {
  const files = new Map<string, string>()
  const visit = (file: string) => {
    if (files.has(file)) return
    const text = readFileSync(file, 'utf8')
    files.set(file, text)
    for (const [, typeOnly, name, loaded] of text.matchAll(IMPORT)) {
      const source = typeOnly ? null : sourceOf(file, name ?? loaded)
      if (source) visit(source)
    }
  }
  visit(join(root, 'startPublicShare.ts'))
  return files
}

let files: Map<string, string>
beforeAll(() => {
  files = startupFiles()
})

it('loads the page and the alert box, and nothing of the workspace', () => {
  const names = [...files.keys()].map((file) => relative(root, file))
  expect(names).toEqual(expect.arrayContaining(['sharing/views/PublicSharePage.vue', 'core/components/BaseDialog.vue']))
  const workspace = names.filter(
    (name) => /^(folders|tasks|time|planning|recipes|admin)\//.test(name) || /^core\/(router|shell)\//.test(name),
  )
  expect(workspace).toEqual([])
  expect(names).not.toContain('core/i18n/en.ts')
})

it('has exactly the icons that its files name on its list', () => {
  const named = new Set<string>()
  for (const text of files.values()) {
    for (const [, name] of text.matchAll(/\bph-([a-z0-9-]+)/g)) if (name !== 'fill') named.add(name)
  }
  const listed = new Set<string>([...PUBLIC_ICONS.regular, ...PUBLIC_ICONS.fill])
  expect([...named].sort()).toEqual([...listed].sort())
})

it("finds every text that its files name in the page's catalogs, in both languages", () => {
  const namespaces = Object.keys(en).join('|')
  const keyPattern = new RegExp(`['"\`]((?:${namespaces})\\.[a-z0-9_]+)['"\`]`, 'g')
  const textOf = (tree: MessageTree, key: string) =>
    key.split('.').reduce<string | MessageTree | undefined>((node, part) => (typeof node === 'object' ? node[part] : undefined), tree)
  const keys = new Set<string>()
  for (const text of files.values()) {
    for (const [, key] of text.matchAll(keyPattern)) if (typeof textOf(en, key) === 'string') keys.add(key)
  }
  expect(keys.size).toBeGreaterThan(40)
  for (const key of keys) {
    expect(typeof textOf(pageEn, key), key).toBe('string')
    expect(typeof textOf(pageIt, key), key).toBe('string')
  }
})
