#!/usr/bin/env node
// Generates core/api/schema.d.ts, the types of every request and answer, from server/openapi.yaml.
//   node scripts/api-types.mjs          writes the file
//   node scripts/api-types.mjs --check  fails when the committed file differs from a fresh one
import { readFileSync, writeFileSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import openapiTS, { astToString } from 'openapi-typescript'

export const DOCUMENT = new URL('../../server/openapi.yaml', import.meta.url)
export const TARGET = fileURLToPath(new URL('../core/api/schema.d.ts', import.meta.url))
const HEADER = '// Generated from server/openapi.yaml by `npm run gen:api`; do not edit.\n\n'

/** The type file for the document at `url` (a file: URL). */
export async function generate(url = DOCUMENT) {
  return HEADER + astToString(await openapiTS(url))
}

/** Whether the file at `target` differs from what the document gives (a missing file does). */
export async function isStale(url = DOCUMENT, target = TARGET) {
  let committed = ''
  try {
    committed = readFileSync(target, 'utf8')
  } catch {
    // Missing: stale.
  }
  return committed !== (await generate(url))
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (process.argv.includes('--check')) {
    if (await isStale()) {
      console.error(
        'core/api/schema.d.ts does not match server/openapi.yaml: run `npm run gen:api` and commit it.',
      )
      process.exit(1)
    }
  } else {
    writeFileSync(TARGET, await generate())
  }
}
