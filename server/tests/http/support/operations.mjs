// The operations server/openapi.yaml documents, as "METHOD /path" in document order.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { repoRoot } from '../../../../e2e/lib/server.mjs';

export function documentedOperations() {
  const lines = readFileSync(join(repoRoot, 'server', 'openapi.yaml'), 'utf8').split('\n');
  const ops = [];
  let inPaths = false;
  let path = null;
  for (const line of lines) {
    if (/^\S/.test(line)) { inPaths = line.startsWith('paths:'); path = null; continue; }
    if (!inPaths) continue;
    const p = line.match(/^ {2}['"]?(\/[^'":]*)['"]?:\s*$/);
    if (p) { path = p[1]; continue; }
    const m = line.match(/^ {4}(get|post|put|patch|delete):\s*$/);
    if (m && path) ops.push(`${m[1].toUpperCase()} ${path}`);
  }
  return ops;
}
