// Workspace records written straight into a test server's database (SQLite or PostgreSQL, through
// the harness's server.sql), for suites whose subject is not the workspace API itself.
import { request as httpRequest } from 'node:http';
import { checkAnswer } from './contract.mjs';

export function sql(server, statement) {
  return server.sql(statement);
}

const stamp = "'2026-01-01T00:00:00Z'";
const text = (v) => (v === null || v === undefined ? 'NULL' : `'${String(v).replaceAll("'", "''")}'`);

export function makeFolder(server, { title, parentId = null, deleted = false }) {
  return Number(sql(server, `INSERT INTO folders (parent_id, title, created_at, updated_at, deleted_at)
    VALUES (${parentId ?? 'NULL'}, ${text(title)}, ${stamp}, ${stamp}, ${deleted ? stamp : 'NULL'}) RETURNING id`));
}

export function makeTaskList(server, { title, folderId }) {
  const id = Number(sql(server, `INSERT INTO task_lists (title, created_at, updated_at)
    VALUES (${text(title)}, ${stamp}, ${stamp}) RETURNING id`));
  sql(server, `INSERT INTO folder_items (folder_id, item_type, item_id, position, created_at)
    VALUES (${folderId}, 'task_list', ${id}, ${id}, ${stamp})`);
  return id;
}

/** A task placed directly in `folderId`, or inside `taskListId`. */
export function makeTask(server, { title, folderId = null, taskListId = null, estimatedMinutes = 0, deleted = false,
  completed = false, dueDate = null, assignedTo = null }) {
  const id = Number(sql(server, `INSERT INTO tasks (task_list_id, title, estimated_minutes, completed, due_date,
    assigned_to, created_at, updated_at, deleted_at)
    VALUES (${taskListId ?? 'NULL'}, ${text(title)}, ${estimatedMinutes}, ${completed ? 1 : 0}, ${text(dueDate)},
    ${assignedTo ?? 'NULL'}, ${stamp}, ${stamp}, ${deleted ? stamp : 'NULL'}) RETURNING id`));
  if (folderId) {
    sql(server, `INSERT INTO folder_items (folder_id, item_type, item_id, position, created_at)
      VALUES (${folderId}, 'task', ${id}, ${id}, ${stamp})`);
  }
  return id;
}

export function makeNote(server, { title, content = '', folderId }) {
  const id = Number(sql(server, `INSERT INTO notes (title, content, created_at, updated_at)
    VALUES (${text(title)}, ${text(content)}, ${stamp}, ${stamp}) RETURNING id`));
  sql(server, `INSERT INTO folder_items (folder_id, item_type, item_id, position, created_at)
    VALUES (${folderId}, 'note', ${id}, ${id}, ${stamp})`);
  return id;
}

/** Makes the user a guest (or another role). */
export function setRole(server, userId, role) {
  sql(server, `UPDATE users SET role = '${role}' WHERE id = ${Number(userId)}`);
}

/** Polls `check` (async, truthy when done) every 50 ms until it holds or `timeoutMs` passes. */
export async function waitFor(check, { timeoutMs = 10000, what = 'condition' } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** POSTs a multipart upload with the document in `file` and extra `fields`; answers { status, body }. */
export function upload(url, path, { token, bytes, filename = 'doc.bin', type = 'application/octet-stream', fields = {}, headers = {} }) {
  const form = new FormData();
  for (const [k, v] of Object.entries(fields)) form.append(k, String(v));
  form.append('file', new Blob([bytes], { type }), filename);
  const h = { ...headers };
  if (token) h.Authorization = `Bearer ${token}`;
  return fetch(url + path, { method: 'POST', body: form, headers: h }).then(async (res) => ({ status: res.status, body: await res.json() }));
}

/**
 * A JSON client like apiClient() whose connections come from another loopback address
 * (127.0.0.2, ...), so that tests can play several visitors. Answers { status, headers, body },
 * held to the API document like fetch()'s.
 */
export function clientFrom(url, localAddress) {
  const { hostname, port } = new URL(url);
  return (method, path, { body, token, headers = {} } = {}) => new Promise((resolve, reject) => {
    const h = { ...headers };
    if (token) h.Authorization = `Bearer ${token}`;
    const payload = body === undefined ? undefined : JSON.stringify(body);
    if (payload !== undefined) h['Content-Type'] = 'application/json';
    const req = httpRequest({ host: hostname, port, path, method, headers: h, localAddress }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (c) => { text += c; });
      res.on('end', () => {
        try {
          checkAnswer({ method, path, status: res.statusCode, contentType: res.headers['content-type'], body: text });
          const json = (res.headers['content-type'] ?? '').includes('application/json');
          resolve({ status: res.statusCode, headers: res.headers, body: json ? JSON.parse(text) : text });
        } catch (e) {
          reject(e);
        }
      });
    });
    req.on('error', reject);
    req.end(payload);
  });
}
