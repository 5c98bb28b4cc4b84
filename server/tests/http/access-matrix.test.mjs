// Who may call what: every operation of server/openapi.yaml against every kind of caller, and
// the stored data unchanged after every refused write. An operation without an entry below fails.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { startServer, apiClient, signUp } from './support/server.mjs';
import { documentedOperations } from './support/operations.mjs';

// open: anyone; signed_in: any active account; writer: admins and members; admin: admins.
const OPEN = [
  'GET /api/health', 'POST /api/auth/register', 'POST /api/auth/login',
  'GET /api/public/shares/{token}', 'POST /api/public/shares/{token}/verify', 'POST /api/public/shares/{token}/print',
  'GET /api/public/shares/{token}/files/{fileId}/download', 'POST /api/public/shares/{token}/files/{fileId}/upload',
];
const ADMIN = [
  'GET /api/admin/plans', 'POST /api/admin/plans', 'PUT /api/admin/plans/{id}', 'DELETE /api/admin/plans/{id}',
  'GET /api/admin/users', 'PUT /api/admin/users/{id}', 'GET /api/admin/shares',
];
const trash = (kind) => [`GET /api/${kind}/trash`];
const trashWrites = (kind) => [`POST /api/${kind}/trash/restore/{id}`, `DELETE /api/${kind}/trash/empty`];
const SIGNED_IN = [
  'GET /api/auth/me', 'POST /api/users/settings', 'GET /api/user/limits-usage',
  'GET /api/folders', 'GET /api/folders/{id}', 'GET /api/folders/{id}/items', 'GET /api/folders/{id}/time-summary',
  'GET /api/tasks', 'GET /api/tasks/{id}', 'GET /api/notes/{id}', 'GET /api/files/{id}', 'GET /api/files/{id}/download',
  'GET /api/binders/{id}', ...['folders', 'tasks', 'task-lists', 'notes'].flatMap(trash),
  // Per user: shares they made, time they tracked, recipes, prints on their own printer.
  'GET /api/shares', 'DELETE /api/shares/{id}',
  'POST /api/timers/start', 'POST /api/timers/{id}/stop', 'GET /api/active-timers', 'POST /api/time-entries',
  'GET /api/time-entries/daily-summary', 'DELETE /api/time-entries/{id}', 'POST /api/folders/{id}/manual-log',
  'GET /api/recipes', 'POST /api/recipes', 'PUT /api/recipes/{id}', 'DELETE /api/recipes/{id}', 'POST /api/recipes/{id}/print',
  'POST /api/print/test',
];
const WRITER = [
  'POST /api/folders', 'PUT /api/folders/{id}', 'DELETE /api/folders/{id}', 'POST /api/folders/{id}/default',
  'POST /api/folders/{id}/items/reorder', 'POST /api/folders/{id}/tasks', 'POST /api/folders/{id}/task-lists',
  'POST /api/folders/{folderId}/notes', 'POST /api/folders/{folderId}/files', 'POST /api/folders/{folderId}/binders',
  'POST /api/folders/{id}/time-buckets',
  'PUT /api/tasks/{id}', 'DELETE /api/tasks/{id}', 'POST /api/tasks/{id}/convert-to-list', 'POST /api/tasks/{id}/move',
  'PUT /api/task-lists/{id}', 'DELETE /api/task-lists/{id}', 'POST /api/task-lists/{id}/tasks',
  'POST /api/task-lists/{id}/tasks/reorder', 'POST /api/task-lists/{id}/move',
  'PUT /api/notes/{id}', 'DELETE /api/notes/{id}', 'POST /api/notes/{id}/move',
  'PUT /api/files/{id}', 'DELETE /api/files/{id}', 'POST /api/files/{id}/upload', 'DELETE /api/files/{id}/clear',
  'POST /api/files/{id}/move',
  'PUT /api/binders/{id}', 'DELETE /api/binders/{id}', 'POST /api/binders/{binderId}/upload', 'POST /api/binders/{id}/move',
  'POST /api/shares', ...['folders', 'tasks', 'task-lists', 'notes'].flatMap(trashWrites),
];
const ACCESS = new Map([
  ...OPEN.map((op) => [op, 'open']), ...SIGNED_IN.map((op) => [op, 'signed_in']),
  ...WRITER.map((op) => [op, 'writer']), ...ADMIN.map((op) => [op, 'admin']),
]);

// What each caller gets from each access: 'pass' means past the access checks (the answer is then
// about the record, never 401 or 403).
const EXPECTED = {
  anonymous: { open: 'pass', signed_in: 401, writer: 401, admin: 401 },
  awaiting: { open: 'pass', signed_in: 403, writer: 403, admin: 403 },
  suspended: { open: 'pass', signed_in: 403, writer: 403, admin: 403 },
  guest: { open: 'pass', signed_in: 'pass', writer: 403, admin: 403 },
  member: { open: 'pass', signed_in: 'pass', writer: 'pass', admin: 403 },
  admin: { open: 'pass', signed_in: 'pass', writer: 'pass', admin: 'pass' },
};

let server;
let call;
const tokens = {};
let ids;

// Rows of every table a write could touch, and the latest change of those that record one:
// equal before and after means nothing was written.
const COUNTED = ['users', 'sessions', 'user_settings', 'user_limits', 'user_default_folders', 'plans', 'folders',
  'task_lists', 'tasks', 'notes', 'files', 'binders', 'folder_items', 'shares', 'timers', 'time_entries', 'time_buckets',
  'recipes', 'recipe_tasks', 'print_jobs'];
const STAMPED = ['users', 'plans', 'folders', 'task_lists', 'tasks', 'notes', 'files', 'binders', 'shares', 'recipes'];
const SNAPSHOT = [
  ...COUNTED.map((t) => `SELECT '${t}', CAST(count(*) AS TEXT) FROM ${t}`),
  ...STAMPED.map((t) => `SELECT '${t} changed', COALESCE(max(updated_at), '') FROM ${t}`),
].join(' UNION ALL ');
const snapshot = () => server.sql(SNAPSHOT);

before(async () => {
  server = await startServer({ registration: null });
  call = apiClient(server.url);
  const admin = await signUp(call, { name: 'Admin', email: 'admin@example.com' });
  tokens.admin = admin.token;
  const activate = async (email, role) => {
    await call('POST', '/api/auth/register', { body: { email, password: 'long enough 1' } });
    const id = (await call('GET', '/api/admin/users', { token: admin.token })).body.find((u) => u.email === email).id;
    await call('PUT', `/api/admin/users/${id}`, { token: admin.token, body: { status: 'active', role } });
    return { id, token: (await call('POST', '/api/auth/login', { body: { email, password: 'long enough 1' } })).body.token };
  };
  tokens.member = (await activate('member@example.com', 'member')).token;
  tokens.guest = (await activate('guest@example.com', 'guest')).token;
  const suspended = await activate('suspended@example.com', 'member');
  tokens.suspended = suspended.token;
  // Sessions that should be worth nothing: one kept by an account suspended since, one an account
  // awaiting approval could only have from the database.
  server.sql(`UPDATE users SET is_suspended = 1 WHERE id = ${suspended.id}`);
  await call('POST', '/api/auth/register', { body: { email: 'awaiting@example.com', password: 'long enough 1' } });
  tokens.awaiting = 'a'.repeat(64);
  const hash = createHash('sha256').update(tokens.awaiting).digest('hex');
  server.sql(`INSERT INTO sessions (user_id, token_hash, created_at, expires_at) SELECT id, '${hash}',
    '2026-01-01T00:00:00Z', '2099-01-01T00:00:00Z' FROM users WHERE email = 'awaiting@example.com'`);

  const folder = (await call('POST', '/api/folders', { token: admin.token, body: { title: 'Matrix' } })).body.folder;
  ids = { id: folder.id, folderId: folder.id, binderId: 1, token: 'no-such-share', fileId: 1 };
});
after(() => server?.stop());

test('every documented operation has an expected access', () => {
  const missing = documentedOperations().filter((op) => !ACCESS.has(op));
  assert.deepEqual(missing, [], 'give these operations an entry in the access table');
});

test('every caller gets what its role allows, and a refused write changes nothing', async () => {
  const failures = [];
  for (const op of documentedOperations()) {
    const access = ACCESS.get(op);
    if (!access) continue;
    const [method, pattern] = op.split(' ');
    const path = pattern.replace(/\{(\w+)\}/g, (_, name) => String(ids[name] ?? 1));
    for (const [caller, expected] of Object.entries(EXPECTED)) {
      const want = expected[access];
      // Writes that are allowed are not sent: they would change the data the other rows rely on.
      if (want === 'pass' && method !== 'GET') continue;
      const before = want === 'pass' ? null : snapshot();
      const res = await call(method, path, { token: tokens[caller], body: method === 'GET' ? undefined : {} });
      const ok = want === 'pass' ? res.status !== 401 && res.status !== 403 && res.status < 500 : res.status === want;
      if (!ok) failures.push(`${caller} ${op}: ${res.status}, expected ${want}`);
      if (before !== null && snapshot() !== before) failures.push(`${caller} ${op}: refused, but the data changed`);
    }
  }
  assert.deepEqual(failures, []);
});
