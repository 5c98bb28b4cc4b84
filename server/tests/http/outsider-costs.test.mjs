// What a stranger can make the server spend: memory for bodies nobody asked for, password hashes
// for registrations, and workers that everyone else needs.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { request } from 'node:http';
import { startServer, apiClient, signUp, checkAnswer } from './support/server.mjs';
import { clientFrom, upload } from './support/fixtures.mjs';

let server;
let call;
before(async () => {
  server = await startServer({ args: ['--share-deposit-limit-mb', '1'] });
  call = apiClient(server.url);
});
after(() => server?.stop());

/** Peak resident memory of the server process so far, in bytes. */
function peakMemory() {
  const status = readFileSync(`/proc/${server.child.pid}/status`, 'utf8');
  return Number(/VmHWM:\s+(\d+) kB/.exec(status)[1]) * 1024;
}

/**
 * Streams `bytes` of body to `path` (declared in Content-Length, or chunked when `chunked`) and
 * answers { status, error } as soon as the server answers or closes the connection.
 */
function sendBody(path, bytes, { chunked = false, headers = {} } = {}) {
  const { hostname, port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    const h = { 'Content-Type': 'application/json', ...headers };
    if (!chunked) h['Content-Length'] = String(bytes);
    const req = request({ host: hostname, port, path, method: 'POST', headers: h }, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => {
        try {
          checkAnswer({ method: 'POST', path, status: res.statusCode, contentType: res.headers['content-type'], body: text });
          resolve({ status: res.statusCode, error: text ? JSON.parse(text).error : undefined });
        } catch (e) {
          reject(e);
        }
      });
    });
    req.on('error', (e) => resolve({ status: 0, error: e.code }));
    const piece = Buffer.alloc(256 * 1024, 0x20);
    let sent = 0;
    const pump = () => {
      while (sent < bytes) {
        const n = Math.min(piece.length, bytes - sent);
        sent += n;
        if (!req.write(n === piece.length ? piece : piece.subarray(0, n))) {
          req.once('drain', pump);
          return;
        }
      }
      req.end();
    };
    req.on('socket', pump);
  });
}

describe('bodies beyond their route\'s limit', () => {
  test('four concurrent 60 MiB anonymous bodies do not move the server\'s memory', async () => {
    await call('GET', '/api/health');
    const baseline = peakMemory();
    const MiB = 1024 * 1024;
    const answers = await Promise.all([
      sendBody('/api/auth/login', 60 * MiB),
      sendBody('/api/auth/register', 60 * MiB, { chunked: true }),
      sendBody('/api/public/shares/abc/verify', 60 * MiB),
      sendBody('/api/auth/login', 60 * MiB, { chunked: true }),
    ]);
    for (const a of answers) assert.ok(a.status === 413 || a.status === 0, JSON.stringify(a));
    const grown = peakMemory() - baseline;
    assert.ok(grown < 8 * MiB, `the server's peak memory grew by ${(grown / MiB).toFixed(1)} MiB`);
    assert.equal((await call('GET', '/api/health')).status, 200);
  });

  const cases = [
    ['sign-in, just over its small limit', '/api/auth/login', 64 * 1024 + 1, false, 413],
    ['sign-in, chunked past its limit', '/api/auth/login', 200 * 1024, true, 413],
    ['a signed-in route, chunked past 1 MiB', '/api/folders', 1024 * 1024 + 100, true, 413],
    ['a signed-in route over 1 MiB', '/api/folders', 1024 * 1024 + 1, false, 413],
  ];
  for (const [what, path, bytes, chunked, status] of cases) {
    test(`${what}: refused with 413 and a clear error`, async () => {
      const { token } = await signUp(call);
      const res = await sendBody(path, bytes, { chunked, headers: { Authorization: `Bearer ${token}` } });
      assert.equal(res.status, status);
      assert.equal(res.error, 'The request body is too large');
    });
  }

  test('a body within its limit still arrives whole', async () => {
    const { token } = await signUp(call);
    const description = 'd'.repeat(900 * 1024);
    const res = await call('POST', '/api/folders', { token, body: { title: 'Big', description } });
    assert.equal(res.status, 201);
    assert.equal(res.body.folder.description, description);
  });
});

describe('registrations', () => {
  test('are limited per address', async () => {
    const from = clientFrom(server.url, '127.0.0.9');
    const statuses = [];
    for (let i = 0; i < 21; i += 1) {
      statuses.push((await from('POST', '/api/auth/register', { body: { email: `flood${i}@example.com`, password: 'long enough 1' } })).status);
    }
    assert.deepEqual(statuses, [...Array(20).fill(201), 429]);
    assert.equal(server.sql("SELECT count(*) FROM users WHERE email LIKE 'flood%'"), '20');
    const other = clientFrom(server.url, '127.0.0.10');
    assert.equal((await other('POST', '/api/auth/register', { body: { email: 'calm@example.com', password: 'long enough 1' } })).status, 201);
  });

  test('hashing passwords for 32 registrations does not hold up a request that only reads', async () => {
    const { token } = await signUp(call, { name: 'Reader' });
    let finished = 0;
    const flood = Array.from({ length: 32 }, (_, i) => clientFrom(server.url, `127.0.1.${i + 1}`)(
      'POST', '/api/auth/register', { body: { email: `burst${i}@example.com`, password: 'long enough 1' } },
    ).then((res) => { finished += 1; return res; }));
    // Once one is answered, the others are at the server, hashing or waiting to.
    await Promise.race(flood);
    const read = await call('GET', '/api/folders', { token });
    const finishedWhenRead = finished;
    assert.equal(read.status, 200);
    assert.ok(finishedWhenRead < 16, `the read waited for ${finishedWhenRead} of 32 registrations`);
    assert.deepEqual((await Promise.all(flood)).map((r) => r.status), Array(32).fill(201));
  });
});

describe('anonymous deposits', () => {
  async function depositShare() {
    const { token } = await signUp(call, { name: 'Depot' });
    const folder = (await call('POST', '/api/folders', { token, body: { title: 'Inbox' } })).body.folder;
    const binder = (await call('POST', `/api/folders/${folder.id}/binders`, { token, body: { title: 'Drop' } })).body.binder;
    const share = (await call('POST', '/api/shares', { token, body: { shareable_type: 'binder', shareable_id: binder.id, can_upload: true } })).body.share;
    return { binder, share };
  }
  const count = (binderId) => Number(server.sql(`SELECT count(*) FROM files WHERE binder_id = ${binderId}`));

  test('are capped in total size per share', async () => {
    const { binder, share } = await depositShare();
    const path = `/api/public/shares/${share.token}/files/0/upload`;
    assert.equal((await upload(server.url, path, { bytes: Buffer.alloc(600 * 1024, 1) })).status, 201);
    const over = await upload(server.url, path, { bytes: Buffer.alloc(600 * 1024, 2) });
    assert.equal(over.status, 413);
    assert.equal(over.body.error, 'This link has received as much as it can take: ask its owner for room');
    assert.equal(count(binder.id), 1);
    assert.equal((await upload(server.url, path, { bytes: Buffer.alloc(300 * 1024, 3) })).status, 201, 'what still fits is taken');
    const read = await call('GET', `/api/public/shares/${share.token}`);
    assert.equal(read.body.entity.files.length, 2);
  });

  test('are rate-limited per visitor address', async () => {
    const { binder, share } = await depositShare();
    const path = `/api/public/shares/${share.token}/files/0/upload`;
    const statuses = [];
    for (let i = 0; i < 51; i += 1) statuses.push((await upload(server.url, path, { bytes: Buffer.from(`doc ${i}`) })).status);
    assert.deepEqual(statuses, [...Array(50).fill(201), 429]);
    assert.equal(count(binder.id), 50);
  });
});
