// @vitest-environment node
// The structure rules of eslint.config.js, run on small files placed where they would sit.
import { beforeAll, describe, expect, it } from 'vitest'
import { ESLint } from 'eslint'
import { fileURLToPath } from 'node:url'

const eslint = new ESLint({ cwd: fileURLToPath(new URL('..', import.meta.url)) })

async function problems(filePath: string, code: string): Promise<string[]> {
  const [result] = await eslint.lintText(code, { filePath })
  return result.messages.map((message) => `${message.ruleId}: ${message.message}`)
}

// Loading the configuration and its plugins takes seconds on a busy machine; it happens once here.
beforeAll(() => problems('core/warm-up.ts', 'export {}'), 120_000)

const vue = (script: string, template = '<div />') =>
  `<script setup lang="ts">\n${script}\n</script>\n\n<template>\n  ${template}\n</template>\n`

describe('structure rules', () => {
  it.each([
    [
      'core importing an area',
      'core/stores/x.ts',
      "import { useFoldersStore } from '@folders/stores/folders'\nexport const s = useFoldersStore",
      'Core imports no area',
    ],
    [
      'core reaching an area by a relative path',
      'core/shell/x.ts',
      "import { installTasks } from '../../tasks/index'\nexport const i = installTasks",
      'Core imports no area',
    ],
    [
      'a component importing an api module',
      'folders/components/X.vue',
      vue("import { folderItems } from '../api/folders'\nconst e = folderItems(1)\nconsole.log(e)"),
      'not the api/ modules',
    ],
    [
      'a view importing core/api',
      'tasks/views/X.vue',
      vue("import { request } from '@core/api'\nconsole.log(request)"),
      'not the api/ modules',
    ],
    [
      'an API path in a store',
      'folders/stores/x.ts',
      "export const path = '/api/folders'",
      'API paths belong in an api/ folder',
    ],
    [
      'an API path built in a composable',
      'tasks/composables/useX.ts',
      'export const useX = (id: number) => `/api/tasks/${id}`',
      'API paths belong in an api/ folder',
    ],
    [
      'an API path in a template',
      'folders/components/Y.vue',
      vue('', '<a :href="`/api/folders/${1}`">x</a>'),
      'API paths belong in an api/ folder',
    ],
  ])('rejects %s', async (_name, file, code, expected) => {
    expect((await problems(file, code)).join('\n')).toContain(expected)
  })

  it.each([
    [
      'an endpoint function in an api/ folder',
      'folders/api/x.ts',
      "import { get } from '@core/api'\nexport const folders = () => get<unknown>('/api/folders')",
    ],
    [
      'a store calling an endpoint',
      'folders/stores/x.ts',
      "import { request } from '@core/api'\nimport { folderItems } from '../api/folders'\nexport const load = () => request(folderItems(1))",
    ],
    [
      'a component importing record types',
      'tasks/components/X.vue',
      vue("import type { Task } from '@core/api'\nconst t: Task | null = null\nconsole.log(t)"),
    ],
    [
      'an area importing core and another area',
      'tasks/stores/x.ts',
      "import { shell } from '@core/shell'\nimport { useFoldersStore } from '@folders/stores/folders'\nexport const both = [shell, useFoldersStore]",
    ],
  ])('accepts %s', async (_name, file, code) => {
    expect(await problems(file, code)).toEqual([])
  })
})
