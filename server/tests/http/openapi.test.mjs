// The API document and the router must list the same operations.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { repoRoot, serverBinary } from './support/server.mjs';

function documentedOperations() {
  const lines = readFileSync(join(repoRoot, 'server', 'openapi.yaml'), 'utf8').split('\n');
  const ops = new Set();
  let inPaths = false;
  let path = null;
  for (const line of lines) {
    if (/^\S/.test(line)) { inPaths = line.startsWith('paths:'); path = null; continue; }
    if (!inPaths) continue;
    const p = line.match(/^ {2}['"]?(\/[^'":]*)['"]?:\s*$/);
    if (p) { path = p[1]; continue; }
    const m = line.match(/^ {4}(get|post|put|patch|delete):\s*$/);
    if (m && path) ops.add(`${m[1].toUpperCase()} ${path}`);
  }
  return ops;
}

function routedOperations() {
  const out = execFileSync(serverBinary, ['--print-routes'], { encoding: 'utf8' });
  return new Set(out.split('\n').filter(Boolean));
}

test('every routed operation is documented and every documented one is routed', () => {
  const documented = documentedOperations();
  const routed = routedOperations();
  assert.ok(documented.size > 0, 'openapi.yaml lists no operation');
  const undocumented = [...routed].filter((op) => !documented.has(op)).sort();
  const unrouted = [...documented].filter((op) => !routed.has(op)).sort();
  assert.deepEqual({ undocumented, unrouted }, { undocumented: [], unrouted: [] });
});
