// @vitest-environment node
// The committed record types follow the API document: a change to the document makes them stale.
import { afterAll, describe, expect, it } from 'vitest'
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { pathToFileURL } from 'node:url'
import { DOCUMENT, isStale } from './api-types.mjs'

const scratch = mkdtempSync(join(tmpdir(), 'api-types-'))
afterAll(() => rmSync(scratch, { recursive: true, force: true }))

/** A copy of the API document with one edit. */
function documentWith(from: string, to: string) {
  const text = readFileSync(DOCUMENT, 'utf8')
  expect(text).toContain(from)
  const path = join(scratch, `openapi-${Math.random().toString(36).slice(2)}.yaml`)
  writeFileSync(path, text.replace(from, to))
  return pathToFileURL(path)
}

describe('generated record types', () => {
  it('match the API document as committed', async () => {
    expect(await isStale()).toBe(false)
  }, 60_000)

  it('are stale once a field of a record is renamed in the document', async () => {
    expect(await isStale(documentWith('        estimated_minutes:', '        estimate_minutes:'))).toBe(true)
  }, 60_000)

  it('are stale when the file is missing', async () => {
    expect(await isStale(DOCUMENT, join(scratch, 'none.d.ts'))).toBe(true)
  }, 60_000)
})
