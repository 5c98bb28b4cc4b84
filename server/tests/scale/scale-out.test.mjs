// Two tarnel-servers on one PostgreSQL database behind nginx, all on 127.0.0.1: whatever one
// server is told, the other knows; documents, print jobs and writes survive a server's death.
// Needs TARNEL_TEST_POSTGRES_URL (scripts/test-scale-out starts a throw-away cluster).
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { randomBytes } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, apiClient, signUp, serverBinary } from '../../../e2e/lib/server.mjs';
import { startNginx } from '../../../e2e/lib/nginx.mjs';
import { waitFor, upload } from '../http/support/fixtures.mjs';

const base = process.env.TARNEL_TEST_POSTGRES_URL;
if (!base) throw new Error('TARNEL_TEST_POSTGRES_URL is not set: run scripts/test-scale-out');
const root = base.endsWith('/') ? base : `${base}/`;
const database = `${root}tarnel_scale`;

let a;
let b;
let proxy;
let admin;
const sql = (statement) => execFileSync('psql', ['-qAt', '-d', database, '-c', statement], { encoding: 'utf8' }).trim();

before(async () => {
  execFileSync('psql', ['-q', '-d', `${root}postgres`, '-c', 'DROP DATABASE IF EXISTS tarnel_scale']);
  execFileSync('psql', ['-q', '-d', `${root}postgres`, '-c', 'CREATE DATABASE tarnel_scale']);
  // Started together, as a service manager would: the database's migrations run once.
  [a, b] = await Promise.all([startServer({ database }), startServer({ database })]);
  proxy = await startNginx([a.url, b.url]);
  admin = await signUp(apiClient(a.url), { name: 'Ada' });
});

after(async () => {
  await proxy?.stop();
  await Promise.all([a?.stop(), b?.stop()]);
});

describe('two servers, one database', () => {
  test('a sign-in through one server works through the other, and so do its writes', async () => {
    const member = await signUp(apiClient(a.url), { name: 'Ben' });
    const folder = await apiClient(b.url)('POST', '/api/folders', { token: member.token, body: { title: 'Shared' } });
    assert.equal(folder.status, 201);
    const seen = await apiClient(a.url)('GET', '/api/folders', { token: member.token });
    assert.equal(seen.status, 200);
    assert.ok(JSON.stringify(seen.body).includes('"Shared"'), 'the folder written through one is listed by the other');
  });

  test('failed sign-ins through either server count toward one limit', async () => {
    const { email } = await signUp(apiClient(a.url), { password: 'real password' });
    // Guesses at once through both: with a count per server each would check its own five.
    const answers = await Promise.all(Array.from({ length: 20 }, (_, i) =>
      apiClient(i % 2 ? a.url : b.url)('POST', '/api/auth/login', { body: { email, password: `guess ${i}` } })));
    const checked = answers.filter((r) => r.status === 401).length;
    assert.ok(checked <= 7, `${checked} guesses were checked`);
    assert.ok(answers.some((r) => r.status === 429));
    assert.deepEqual(answers.filter((r) => r.status !== 401 && r.status !== 429).map((r) => r.status), []);
  });

  test('a document uploaded through one server downloads byte-identical through the other', async () => {
    const call = apiClient(a.url);
    const folder = (await call('POST', '/api/folders', { token: admin.token, body: { title: 'Docs' } })).body.folder;
    const file = (await call('POST', `/api/folders/${folder.id}/files`, { token: admin.token, body: { title: 'Scan' } })).body.file;
    // Over several chunks, with a ragged end and every byte value.
    const bytes = Buffer.concat([randomBytes(3 * 512 * 1024 + 777), Buffer.from(Array.from({ length: 256 }, (_, i) => i))]);
    const up = await upload(a.url, `/api/files/${file.id}/upload`, { token: admin.token, bytes, filename: 'scan.bin' });
    assert.equal(up.status, 200, JSON.stringify(up.body));
    for (const url of [b.url, proxy.url]) {
      const res = await fetch(`${url}/api/files/${file.id}/download`, { headers: { Authorization: `Bearer ${admin.token}` } });
      assert.equal(res.status, 200);
      assert.equal(res.headers.get('content-encoding'), null, 'sent as stored, not compressed again on the way');
      assert.ok(Buffer.from(await res.arrayBuffer()).equals(bytes), `identical through ${url}`);
    }
    assert.equal(sql(`SELECT count(*) FROM document_chunks WHERE name = (SELECT file_path FROM files WHERE id = ${file.id})`), '4');

    // Cleared through the other server: its chunks go with it.
    assert.equal((await apiClient(b.url)('DELETE', `/api/files/${file.id}/clear`, { token: admin.token })).status, 200);
    assert.equal(sql('SELECT count(*) FROM document_chunks'), '0');
  });
});

test('print jobs queued through both servers are each delivered exactly once', async () => {
  const deliveries = new Map(); // job marker -> times received
  const agent = createServer((req, res) => {
    let data = '';
    req.on('data', (c) => { data += c; });
    req.on('end', () => {
      deliveries.set(data, (deliveries.get(data) ?? 0) + 1);
      res.writeHead(200);
      res.end('ok');
    });
  });
  await new Promise((r) => agent.listen(0, '127.0.0.1', r));
  try {
    const call = apiClient(proxy.url);
    const printer = `http://127.0.0.1:${agent.address().port}/print`;
    const set = await call('POST', '/api/users/settings', { token: admin.token, body: { setting_key: 'thermal_printer_url', setting_value: printer } });
    assert.equal(set.status, 200, JSON.stringify(set.body));
    const jobs = [];
    for (let i = 0; i < 24; i += 1) {
      const via = [a.url, b.url, proxy.url][i % 3];
      const res = await apiClient(via)('POST', '/api/print/test', { token: admin.token });
      assert.equal(res.status, 202, JSON.stringify(res.body));
      jobs.push(res.body.job_id);
    }
    const ids = jobs.join(',');
    await waitFor(() => sql(`SELECT count(*) FROM print_jobs WHERE id IN (${ids}) AND status = 'done'`) === String(jobs.length),
      { what: 'every job delivered', timeoutMs: 30000 });
    const total = [...deliveries.values()].reduce((s, n) => s + n, 0);
    assert.equal(total, jobs.length, 'one delivery per job');
    assert.equal(sql(`SELECT count(*) FROM print_jobs WHERE id IN (${ids}) AND attempts <> 1`), '0');
  } finally {
    agent.close();
  }
});

test('a server killed in a stream of writes loses no acknowledged write and leaves no half-written one', async () => {
  const call = apiClient(proxy.url);
  const folder = (await call('POST', '/api/folders', { token: admin.token, body: { title: 'Stream' } })).body.folder;
  const acknowledged = new Map(); // id -> title
  let next = 0;
  let stop = false;
  const writer = async () => {
    while (!stop) {
      const title = `write ${next += 1}`;
      try {
        const res = await call('POST', `/api/folders/${folder.id}/tasks`, { token: admin.token, body: { title, description: `of ${title}` } });
        if (res.status === 201) acknowledged.set(res.body.task.id, title);
      } catch {
        // the connection died with the server: not acknowledged
      }
    }
  };
  const writers = Array.from({ length: 4 }, writer);
  await waitFor(() => acknowledged.size >= 40, { what: 'writes flowing' });
  await a.kill();
  const atKill = acknowledged.size;
  await waitFor(() => acknowledged.size >= atKill + 40, { what: 'writes flowing through the survivor' });
  stop = true;
  await Promise.all(writers);

  const listing = await apiClient(b.url)('GET', `/api/folders/${folder.id}`, { token: admin.token });
  assert.equal(listing.status, 200);
  const stored = new Map(sql(`SELECT t.id, t.title, COALESCE(t.description, '') FROM tasks t
    JOIN folder_items i ON i.item_type = 'task' AND i.item_id = t.id WHERE i.folder_id = ${folder.id}`)
    .split('\n').filter(Boolean).map((line) => { const [id, title, description] = line.split('|'); return [Number(id), { title, description }]; }));
  for (const [id, title] of acknowledged) {
    assert.equal(stored.get(id)?.title, title, `acknowledged task ${id} is stored`);
  }
  for (const [, task] of stored) assert.equal(task.description, `of ${task.title}`, 'every stored task is whole');
  assert.equal(sql(`SELECT count(*) FROM tasks t WHERE t.task_list_id IS NULL AND NOT EXISTS
    (SELECT 1 FROM folder_items i WHERE i.item_type = 'task' AND i.item_id = t.id)`), '0', 'no task without its place');
});

test('move-documents moves a data set between the directory and the database and back', async () => {
  execFileSync('psql', ['-q', '-d', `${root}postgres`, '-c', 'DROP DATABASE IF EXISTS tarnel_move']);
  execFileSync('psql', ['-q', '-d', `${root}postgres`, '-c', 'CREATE DATABASE tarnel_move']);
  const db = `${root}tarnel_move`;
  const dataDir = mkdtempSync(join(tmpdir(), 'tarnel-move-'));
  const bytes = randomBytes(700 * 1024);
  const chunks = () => execFileSync('psql', ['-qAt', '-d', db, '-c', 'SELECT count(*) FROM document_chunks'], { encoding: 'utf8' }).trim();
  const stored = () => (existsSync(join(dataDir, 'blobs')) ? readdirSync(join(dataDir, 'blobs')) : []);
  const downloads = async (where, fileId, token) => {
    const server = await startServer({ database: db, dataDir, args: ['--documents', where] });
    try {
      const res = await fetch(`${server.url}/api/files/${fileId}/download`, { headers: { Authorization: `Bearer ${token}` } });
      assert.equal(res.status, 200, where);
      assert.ok(Buffer.from(await res.arrayBuffer()).equals(bytes), `identical from the ${where}`);
    } finally {
      await server.stop({ keepData: true });
    }
  };
  const move = (to) => execFileSync(serverBinary, ['--data-dir', dataDir, '--database', db, 'move-documents', '--to', to], { encoding: 'utf8' });
  try {
    const server = await startServer({ database: db, dataDir, args: ['--documents', 'directory'] });
    const call = apiClient(server.url);
    const { token } = await signUp(call, { name: 'Mo' });
    const folder = (await call('POST', '/api/folders', { token, body: { title: 'Moving' } })).body.folder;
    const file = (await call('POST', `/api/folders/${folder.id}/files`, { token, body: { title: 'Box' } })).body.file;
    assert.equal((await upload(server.url, `/api/files/${file.id}/upload`, { token, bytes, filename: 'box.bin' })).status, 200);
    await server.stop({ keepData: true });
    assert.deepEqual([stored().length, chunks()], [1, '0']);

    assert.match(move('database'), /moved 1 documents to the database/);
    assert.deepEqual([stored().length, chunks()], [0, '2']);
    await downloads('database', file.id, token);
    assert.match(move('database'), /moved 0 documents to the database \(1 were already there\)/, 'running it again changes nothing');

    assert.match(move('directory'), /moved 1 documents to the directory/);
    assert.deepEqual([stored().length, chunks()], [1, '0']);
    await downloads('directory', file.id, token);
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
});
