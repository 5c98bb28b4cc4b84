// The API document and the router must list the same operations.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { serverBinary } from './support/server.mjs';
import { documentedOperations } from './support/operations.mjs';

function routedOperations() {
  const out = execFileSync(serverBinary, ['--print-routes'], { encoding: 'utf8' });
  return new Set(out.split('\n').filter(Boolean));
}

test('every routed operation is documented and every documented one is routed', () => {
  const documented = new Set(documentedOperations());
  const routed = routedOperations();
  assert.ok(documented.size > 0, 'openapi.yaml lists no operation');
  const undocumented = [...routed].filter((op) => !documented.has(op)).sort();
  const unrouted = [...documented].filter((op) => !routed.has(op)).sort();
  assert.deepEqual({ undocumented, unrouted }, { undocumented: [], unrouted: [] });
});
