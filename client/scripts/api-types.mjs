#!/usr/bin/env node
// Generates core/api/schema.d.ts, the types of every request and answer, from server/openapi.yaml.
//   node scripts/api-types.mjs          writes the file
//   node scripts/api-types.mjs --check  fails when the committed file differs from a fresh one
import { readFileSync, writeFileSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import openapiTS, { astToString } from 'openapi-typescript'

const documentUrl = new URL('../../server/openapi.yaml', import.meta.url)
const target = fileURLToPath(new URL('../core/api/schema.d.ts', import.meta.url))
const HEADER = '// Generated from server/openapi.yaml by `npm run gen:api`; do not edit.\n\n'

export async function generate() {
  return HEADER + astToString(await openapiTS(documentUrl))
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const fresh = await generate()
  if (process.argv.includes('--check')) {
    let committed = ''
    try {
      committed = readFileSync(target, 'utf8')
    } catch {
      // A missing file is stale too.
    }
    if (committed !== fresh) {
      console.error('core/api/schema.d.ts does not match server/openapi.yaml: run `npm run gen:api` and commit it.')
      process.exit(1)
    }
  } else {
    writeFileSync(target, fresh)
  }
}
