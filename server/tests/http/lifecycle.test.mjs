// Start-up, shutdown, durability and the web client served under /app/.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readdirSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { get } from 'node:http';
import { join } from 'node:path';
import { startServer, apiClient, signUp, serverBinary, freePort } from './support/server.mjs';
import { upload, waitFor } from './support/fixtures.mjs';

describe('start-up and shutdown', () => {
  test('refuses to start on a port in use, with a message and no crash', async () => {
    const server = await startServer();
    try {
      const dataDir = mkdtempSync(join(tmpdir(), 'tarnel-port-'));
      const run = spawnSync(serverBinary, ['--port', String(server.port), '--data-dir', dataDir], { encoding: 'utf8', timeout: 15000 });
      assert.equal(run.status, 1);
      assert.match(run.stderr, /cannot listen on 127\.0\.0\.1:\d+/);
      rmSync(dataDir, { recursive: true, force: true });
    } finally {
      await server.stop();
    }
  });

  const unusable = [
    ['a path under a regular file', () => { const f = join(mkdtempSync(join(tmpdir(), 'tarnel-f-')), 'file'); writeFileSync(f, 'x'); return join(f, 'data'); }],
    ['a regular file', () => { const f = join(mkdtempSync(join(tmpdir(), 'tarnel-f-')), 'file'); writeFileSync(f, 'x'); return f; }],
  ];
  for (const [what, makePath] of unusable) {
    test(`refuses to start with ${what} as data directory`, async () => {
      const port = await freePort();
      const run = spawnSync(serverBinary, ['--port', String(port), '--data-dir', makePath()], { encoding: 'utf8', timeout: 15000 });
      assert.equal(run.status, 1);
      assert.match(run.stderr, /the data directory .* is not usable/);
    });
  }

  test('--help documents every setting with its environment variable', () => {
    const run = spawnSync(serverBinary, ['--help'], { encoding: 'utf8' });
    assert.equal(run.status, 0);
    for (const name of ['HOST', 'PORT', 'DATA_DIR', 'DATABASE', 'CLIENT_DIR', 'LOG_LEVEL', 'TIME_ZONE', 'REGISTRATION', 'PRINTER_HOSTS']) {
      assert.match(run.stdout, new RegExp(`TARNEL_${name}`));
    }
  });

  test('environment variables configure the server like flags', async () => {
    const port = await freePort();
    const dataDir = mkdtempSync(join(tmpdir(), 'tarnel-env-'));
    const server = await startServer({ port, dataDir, env: { TARNEL_LOG_LEVEL: 'debug' } });
    try {
      await fetch(`${server.url}/api/health?token=secret-value&x=1`);
      await server.stop({ keepData: true });
      const log = server.output.join('');
      assert.match(log, /GET \/api\/health\?token=\*\*\*&x=1 200/);
      assert.doesNotMatch(log, /secret-value/);
    } finally {
      rmSync(dataDir, { recursive: true, force: true });
    }
  });

  test('share tokens and passwords never reach a debug log', async () => {
    const server = await startServer({ env: { TARNEL_LOG_LEVEL: 'debug' } });
    try {
      const call = apiClient(server.url);
      const owner = await signUp(call, { name: 'Owner' });
      const folder = (await call('POST', '/api/folders', { token: owner.token, body: { title: 'Logged' } })).body.folder;
      const share = (await call('POST', '/api/shares', { token: owner.token, body: { shareable_type: 'folder', shareable_id: folder.id, password: 'share secret 1' } })).body.share;
      await call('GET', `/api/public/shares/${share.token}`, { headers: { 'X-Share-Password': 'share secret 1' } });
      await call('POST', `/api/public/shares/${share.token}/verify`, { body: { password: 'wrong guess 1' } });
      await call('GET', `/api/public/shares/${share.token}/files/1/download?password=share%20secret%201`);
      await server.stop({ keepData: true });
      const log = server.output.join('');
      assert.match(log, /GET \/api\/public\/shares\/\*\*\*\/files\/1\/download\?password=\*\*\* 404/);
      for (const secret of [share.token, owner.token, 'share secret 1', 'share%20secret%201', 'wrong guess 1']) {
        assert.ok(!log.includes(secret), `the log holds ${secret}`);
      }
    } finally {
      await server.stop();
    }
  });

  test('SIGTERM lets the requests in flight finish, then exits 0', async () => {
    const server = await startServer();
    const call = apiClient(server.url);
    // Registrations hash passwords on their own small pool: once the first answer is back, the rest
    // were sent long before and are still queued or running when the signal arrives. Few enough that
    // they finish inside the shutdown grace even on a loaded machine.
    const pending = Array.from({ length: 4 }, (_, i) =>
      call('POST', '/api/auth/register', { body: { email: `late${i}@example.com`, password: 'late password' } }));
    await Promise.race(pending);
    server.child.kill('SIGTERM');
    const statuses = (await Promise.all(pending)).map((r) => r.status);
    assert.deepEqual(statuses, Array(4).fill(201));
    const { code, signal } = await server.exited;
    assert.deepEqual({ code, signal }, { code: 0, signal: null }, server.output.join(''));
    await server.stop();
  });
});

describe('health', () => {
  test('answers ok only while the database can be read, in the caller\'s language', async () => {
    const server = await startServer();
    const call = apiClient(server.url);
    try {
      const healthy = await call('GET', '/api/health');
      assert.deepEqual([healthy.status, healthy.body], [200, { status: 'ok' }]);
      // A database whose data can no longer be read (here: a table it needs has gone away). The
      // server reads it in the background, so the answer follows within a moment.
      server.sql('ALTER TABLE data_revisions RENAME TO data_revisions_away');
      await waitFor(async () => (await call('GET', '/api/health')).status === 503, { what: 'health to report the database' });
      const cases = [['en', 'The database cannot be reached'], ['it', 'Il database non è raggiungibile']];
      for (const [language, error] of cases) {
        const res = await call('GET', '/api/health', { headers: { 'Accept-Language': language } });
        assert.deepEqual([res.status, res.body], [503, { error }], language);
      }
      server.sql('ALTER TABLE data_revisions_away RENAME TO data_revisions');
      await waitFor(async () => (await call('GET', '/api/health')).status === 200, { what: 'healthy again once the database is' });
    } finally {
      await server.stop();
    }
  });
});

describe('durability', () => {
  test('accounts survive a clean restart and a kill -9 right after the answer', async () => {
    const dataDir = mkdtempSync(join(tmpdir(), 'tarnel-durable-'));
    try {
      let server = await startServer({ dataDir });
      let call = apiClient(server.url);
      await signUp(call, { email: 'kept@example.com', password: 'kept password' });
      await server.stop({ keepData: true });

      server = await startServer({ dataDir });
      call = apiClient(server.url);
      assert.equal((await call('POST', '/api/auth/login', { body: { email: 'kept@example.com', password: 'kept password' } })).status, 200);
      await signUp(call, { email: 'killed@example.com', password: 'killed password' });
      await server.kill();

      server = await startServer({ dataDir });
      call = apiClient(server.url);
      for (const [email, password] of [['kept@example.com', 'kept password'], ['killed@example.com', 'killed password']]) {
        const res = await call('POST', '/api/auth/login', { body: { email, password } });
        assert.equal(res.status, 200, email);
      }
      await server.stop({ keepData: true });
    } finally {
      rmSync(dataDir, { recursive: true, force: true });
    }
  });
});

describe('leftovers', () => {
  // A SQLite server is alone with its documents. Servers on PostgreSQL share theirs, and another
  // server's upload may be between its document and its record: none of them clears at start-up.
  const shared = process.env.TARNEL_TEST_POSTGRES_URL ? 'servers on PostgreSQL share their documents' : false;
  test('stored documents without a record are removed at start-up; recorded ones stay', { skip: shared }, async () => {
    const dataDir = mkdtempSync(join(tmpdir(), 'tarnel-orphans-'));
    try {
      let server = await startServer({ dataDir });
      const call = apiClient(server.url);
      const { token } = await signUp(call, { name: 'Keeper' });
      const folder = (await call('POST', '/api/folders', { token, body: { title: 'Docs' } })).body.folder;
      const file = (await call('POST', `/api/folders/${folder.id}/files`, { token, body: { title: 'Kept' } })).body.file;
      const up = await upload(server.url, `/api/files/${file.id}/upload`, { token, bytes: Buffer.from('kept bytes'), filename: 'kept.txt' });
      assert.equal(up.status, 200);
      const trashed = (await call('POST', `/api/folders/${folder.id}/files`, { token, body: { title: 'Trashed' } })).body.file;
      await upload(server.url, `/api/files/${trashed.id}/upload`, { token, bytes: Buffer.from('in the trash'), filename: 't.txt' });
      assert.equal((await call('DELETE', `/api/files/${trashed.id}`, { token })).status, 200);
      await server.kill();
      // What a crash between writing a document and committing its record leaves behind.
      const blobs = join(dataDir, 'blobs');
      const orphans = ['0123456789abcdef0123456789abcdef', '.upload-fedcba9876543210fedcba9876543210'];
      for (const name of orphans) writeFileSync(join(blobs, name), 'orphan');
      writeFileSync(join(blobs, 'README'), 'not ours: left alone');

      server = await startServer({ dataDir });
      const left = readdirSync(blobs).sort();
      for (const name of orphans) assert.ok(!left.includes(name), `${name} was left`);
      assert.ok(left.includes('README'));
      const recorded = server.sql('SELECT file_path FROM files WHERE file_path IS NOT NULL').split('\n').filter(Boolean);
      for (const name of recorded) assert.ok(left.includes(name), `${name} was removed`);
      const dl = await fetch(`${server.url}/api/files/${file.id}/download`, { headers: { Authorization: `Bearer ${token}` } });
      assert.equal(await dl.text(), 'kept bytes');
      await server.stop({ keepData: true });
    } finally {
      rmSync(dataDir, { recursive: true, force: true });
    }
  });
});

describe('the web client under /app/', () => {
  const dist = mkdtempSync(join(tmpdir(), 'tarnel-dist-'));
  mkdirSync(join(dist, 'assets'));
  writeFileSync(join(dist, 'index.html'), '<!doctype html><title>Tarnel Workspace</title><div id="app"></div>');
  writeFileSync(join(dist, 'share.html'), '<!doctype html><title>Tarnel Share Page</title><div id="app"></div>');
  writeFileSync(join(dist, 'assets', 'index-abc123.js'), 'console.log(1)');
  writeFileSync(join(dist, 'favicon.png'), Buffer.from([0x89, 0x50, 0x4e, 0x47]));

  const cases = [
    ['/app/', 200, 'text/html', 'no-cache', 'Tarnel Workspace'],
    ['/app/index.html', 200, 'text/html', 'no-cache', 'Tarnel Workspace'],
    ['/app/folder/42', 200, 'text/html', 'no-cache', 'Tarnel Workspace'],
    ['/app/login?next=1', 200, 'text/html', 'no-cache', 'Tarnel Workspace'],
    ['/app/share/AbC-9_x', 200, 'text/html', 'no-cache', 'Tarnel Share Page'],
    ['/app/share', 200, 'text/html', 'no-cache', 'Tarnel Workspace'],
    ['/app/nothing/AbC', 200, 'text/html', 'no-cache', 'Tarnel Workspace'],
    ['/app/assets/index-abc123.js', 200, 'text/javascript', 'immutable', 'console.log(1)'],
    ['/app/favicon.png', 200, 'image/png', 'no-cache', null],
    ['/app/assets/missing-999.js', 404, 'text/plain', null, null],
    ['/elsewhere', 404, 'text/plain', null, null],
  ];
  test('serves files, the history fallback and cache headers', async () => {
    const server = await startServer({ clientDir: dist });
    try {
      for (const [path, status, type, cache, text] of cases) {
        const res = await fetch(server.url + path, { redirect: 'manual' });
        assert.equal(res.status, status, path);
        assert.ok((res.headers.get('content-type') ?? '').startsWith(type), `${path}: ${res.headers.get('content-type')}`);
        if (cache) assert.match(res.headers.get('cache-control') ?? '', new RegExp(cache), path);
        if (text) assert.match(await res.text(), new RegExp(text.replace(/[()]/g, '\\$&')), path);
        if (status === 200 && type === 'text/html') {
          const policy = res.headers.get('content-security-policy') ?? '';
          assert.match(policy, /frame-ancestors 'none'/, path);
          assert.match(policy, /script-src 'self';/, path);
          assert.equal(res.headers.get('x-frame-options'), 'DENY', path);
        }
      }
      // A path that climbs out of the client directory never reaches the disk.
      const climbed = await new Promise((resolve, reject) => {
        get(`${server.url}/app/..%2f..%2fserver/openapi.yaml`, { path: '/app/../../server/openapi.yaml' }, (res) => {
          let body = '';
          res.on('data', (d) => { body += d; });
          res.on('end', () => resolve({ status: res.statusCode, body }));
        }).on('error', reject);
      });
      assert.equal(climbed.status, 200);
      assert.match(climbed.body, /Tarnel Workspace/);
      const root = await fetch(`${server.url}/`, { redirect: 'manual' });
      assert.deepEqual([root.status, root.headers.get('location')], [302, '/app/']);
    } finally {
      await server.stop();
      rmSync(dist, { recursive: true, force: true });
    }
  });
});
