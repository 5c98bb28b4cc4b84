// What goes over the wire: precompressed client files and compressed JSON chosen by
// Accept-Encoding, ETags with 304s for files and for the listings the client reloads, HEAD.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gzipSync, gunzipSync } from 'node:zlib';
import { startServer, checkAnswer } from './support/server.mjs';
import { startWorkspace } from './support/workspace.mjs';

/** One request without any decoding: { status, headers, body: Buffer } (the decoded JSON is held to the API document). */
function raw(url, path, { method = 'GET', headers = {}, token } = {}) {
  const h = { ...headers };
  if (token) h.Authorization = `Bearer ${token}`;
  return new Promise((resolve, reject) => {
    const req = request(url + path, { method, headers: h }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const answer = { status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) };
        try {
          if (method !== 'HEAD') {
            checkAnswer({ method, path, status: answer.status, contentType: answer.headers['content-type'], body: decoded(answer).toString() });
          }
          resolve(answer);
        } catch (e) {
          reject(e);
        }
      });
    });
    req.on('error', reject);
    req.end();
  });
}

const decoders = { br: brotliDecompressSync, gzip: gunzipSync };
function decoded(res) {
  const coding = res.headers['content-encoding'];
  return coding ? decoders[coding](res.body) : res.body;
}

describe('client files', () => {
  let server;
  let dir;
  const script = Buffer.from('export const greet = (name) => `hello ${name}`;\n'.repeat(200));
  const page = Buffer.from(`<!doctype html><html><head><title>Tarnel</title></head><body>${'<p>x</p>'.repeat(300)}</body></html>`);
  const style = Buffer.from('body { color: black; }\n'.repeat(100));
  const image = Buffer.from([0x89, 0x50, 0x4e, 0x47, 1, 2, 3, 4, 5, 6, 7, 8]);

  before(async () => {
    dir = mkdtempSync(join(tmpdir(), 'tarnel-client-'));
    mkdirSync(join(dir, 'assets'));
    const files = { 'index.html': page, 'assets/app-1a2b.js': script, 'assets/style-3c4d.css': style, 'assets/logo.png': image };
    for (const [name, content] of Object.entries(files)) writeFileSync(join(dir, name), content);
    for (const name of ['index.html', 'assets/app-1a2b.js']) {
      writeFileSync(join(dir, `${name}.br`), brotliCompressSync(files[name]));
      writeFileSync(join(dir, `${name}.gz`), gzipSync(files[name]));
    }
    writeFileSync(join(dir, 'assets/style-3c4d.css.gz'), gzipSync(style));  // no Brotli copy of this one
    server = await startServer({ clientDir: dir });
  });
  after(async () => {
    await server?.stop();
    rmSync(dir, { recursive: true, force: true });
  });

  test('each coding the client takes is served, and decodes to the file itself', async () => {
    const cases = [
      { path: '/app/assets/app-1a2b.js', accept: undefined, coding: undefined, file: script },
      { path: '/app/assets/app-1a2b.js', accept: 'gzip', coding: 'gzip', file: script },
      { path: '/app/assets/app-1a2b.js', accept: 'br', coding: 'br', file: script },
      { path: '/app/assets/app-1a2b.js', accept: 'gzip, deflate, br', coding: 'br', file: script },
      { path: '/app/assets/app-1a2b.js', accept: 'br;q=0, gzip', coding: 'gzip', file: script },
      { path: '/app/assets/app-1a2b.js', accept: 'identity', coding: undefined, file: script },
      { path: '/app/assets/app-1a2b.js', accept: '*', coding: 'br', file: script },
      { path: '/app/assets/style-3c4d.css', accept: 'gzip, br', coding: 'gzip', file: style },
      { path: '/app/assets/logo.png', accept: 'gzip, br', coding: undefined, file: image },
      { path: '/app/', accept: 'br', coding: 'br', file: page },
      { path: '/app/tasks/all', accept: 'gzip', coding: 'gzip', file: page },
    ];
    for (const c of cases) {
      const res = await raw(server.url, c.path, { headers: c.accept ? { 'Accept-Encoding': c.accept } : {} });
      const what = `${c.path} with ${c.accept}`;
      assert.equal(res.status, 200, what);
      assert.equal(res.headers['content-encoding'], c.coding, what);
      assert.equal(Number(res.headers['content-length']), res.body.length, what);
      assert.ok(decoded(res).equals(c.file), what);
      if (c.file !== image) assert.equal(res.headers.vary, 'Accept-Encoding', what);
      assert.ok(res.headers['last-modified'], what);
    }
  });

  test('a client holding the current copy gets 304 with no body; any other tag gets the file', async () => {
    for (const path of ['/app/assets/app-1a2b.js', '/app/assets/logo.png', '/app/', '/app/folders/12']) {
      const tags = new Set();
      for (const accept of [undefined, 'gzip', 'br']) {
        const headers = accept ? { 'Accept-Encoding': accept } : {};
        const first = await raw(server.url, path, { headers });
        const tag = first.headers.etag;
        assert.ok(tag, path);
        tags.add(tag);
        const again = await raw(server.url, path, { headers: { ...headers, 'If-None-Match': tag } });
        assert.equal(again.status, 304, `${path} ${accept}`);
        assert.equal(again.body.length, 0);
        assert.equal(again.headers.etag, tag);
        const listed = await raw(server.url, path, { headers: { ...headers, 'If-None-Match': `"old", ${tag}` } });
        assert.equal(listed.status, 304, 'a tag among others');
        const stale = await raw(server.url, path, { headers: { ...headers, 'If-None-Match': '"0123456789abcdef"' } });
        assert.equal(stale.status, 200);
        assert.ok(decoded(stale).length > 0);
        const since = await raw(server.url, path, { headers: { ...headers, 'If-Modified-Since': first.headers['last-modified'] } });
        assert.equal(since.status, 304, 'Last-Modified given back');
      }
      assert.equal(tags.size, path.endsWith('.png') ? 1 : 3, `${path}: one tag per coding`);
    }
  });

  test('hashed assets are kept for good, the entry page is asked again every time', async () => {
    assert.match((await raw(server.url, '/app/assets/app-1a2b.js')).headers['cache-control'], /immutable/);
    for (const path of ['/app/', '/app/tasks/all']) {
      assert.equal((await raw(server.url, path)).headers['cache-control'], 'no-cache', path);
    }
    assert.equal((await raw(server.url, '/app/assets/missing-9f8e.js')).status, 404);
  });

  test('HEAD answers the headers of GET, its length included, without a body', async () => {
    for (const path of ['/app/assets/app-1a2b.js', '/app/assets/logo.png', '/app/deep/route']) {
      for (const accept of [undefined, 'gzip', 'br']) {
        const headers = accept ? { 'Accept-Encoding': accept } : {};
        const get = await raw(server.url, path, { headers });
        const head = await raw(server.url, path, { method: 'HEAD', headers });
        assert.equal(head.status, 200);
        assert.equal(head.body.length, 0);
        for (const name of ['content-length', 'content-type', 'content-encoding', 'etag', 'last-modified', 'cache-control']) {
          assert.equal(head.headers[name], get.headers[name], `${path} ${accept}: ${name}`);
        }
        assert.equal(Number(head.headers['content-length']), get.body.length);
      }
    }
  });
});

describe('JSON answers and listings', () => {
  let w;
  let folder;
  before(async () => {
    w = await startWorkspace();
    folder = await w.folder('Wire');
    const titles = Array.from({ length: 60 }, (_, i) => `Task number ${i} with a title long enough to matter`);
    await w.expect(201, 'POST', `/api/folders/${folder.id}/tasks`, { body: { titles } });
    for (let i = 0; i < 15; i++) await w.folder(`Folder with a name of some length, number ${i}`);
  });
  after(() => w?.server.stop());

  test('a big answer is compressed as the client asks and decodes to the same JSON; a small one is not', async () => {
    for (const path of ['/api/tasks', `/api/folders/${folder.id}/items`, '/api/folders']) {
      const plain = await raw(w.server.url, path, { token: w.member.token });
      assert.equal(plain.headers['content-encoding'], undefined, path);
      const json = JSON.parse(plain.body);
      for (const coding of ['gzip', 'br']) {
        // Twice: the second may come from the kept answers.
        for (let i = 0; i < 2; i++) {
          const res = await raw(w.server.url, path, { token: w.member.token, headers: { 'Accept-Encoding': coding } });
          assert.equal(res.headers['content-encoding'], coding, `${path} ${coding}`);
          assert.equal(res.headers.vary, 'Accept-Encoding');
          assert.ok(res.body.length < plain.body.length / 3, `${path} ${coding}: ${res.body.length} of ${plain.body.length}`);
          assert.deepEqual(JSON.parse(decoded(res)), json, `${path} ${coding}`);
        }
      }
    }
    const me = await raw(w.server.url, '/api/auth/me', { token: w.member.token, headers: { 'Accept-Encoding': 'gzip, br' } });
    assert.equal(me.status, 200);
    assert.equal(me.headers['content-encoding'], undefined, 'under a kilobyte');
  });

  const listings = () => ({
    tasks: '/api/tasks',
    items: `/api/folders/${folder.id}/items`,
    folders: '/api/folders',
    shares: '/api/shares',
    'task trash': '/api/tasks/trash',
    'folder trash': '/api/folders/trash',
    'note trash': '/api/notes/trash',
    'list trash': '/api/task-lists/trash',
    timers: '/api/active-timers',
  });
  const tagsOf = async (as = w.member) => {
    const tags = {};
    for (const [name, path] of Object.entries(listings())) {
      const res = await raw(w.server.url, path, { token: as.token });
      assert.equal(res.status, 200, path);
      assert.ok(res.headers.etag, `${path} has a tag`);
      tags[name] = res.headers.etag;
    }
    return tags;
  };

  test('a listing answers 304 with no body to the tag it gave, and 200 to an old one', async () => {
    const before = await tagsOf();
    for (const [name, path] of Object.entries(listings())) {
      const res = await raw(w.server.url, path, { token: w.member.token, headers: { 'If-None-Match': before[name] } });
      assert.equal(res.status, 304, path);
      assert.equal(res.body.length, 0, path);
      assert.equal(res.headers.etag, before[name]);
    }
    await w.expect(201, 'POST', `/api/folders/${folder.id}/tasks`, { body: { title: 'moves the workspace on' } });
    for (const [name, path] of Object.entries(listings())) {
      if (name === 'shares' || name === 'timers') continue;
      const res = await raw(w.server.url, path, { token: w.member.token, headers: { 'If-None-Match': before[name] } });
      assert.equal(res.status, 200, `${path} after a write`);
      assert.notEqual(res.headers.etag, before[name]);
      assert.ok(JSON.parse(res.body));
    }
    const unauthorised = await raw(w.server.url, '/api/tasks', { headers: { 'If-None-Match': before.tasks } });
    assert.equal(unauthorised.status, 401, 'a tag is no way around signing in');
  });

  test('listings of one user\'s own data carry that user in the tag', async () => {
    const member = await tagsOf(w.member);
    const admin = await tagsOf(w.admin);
    for (const name of ['folders', 'shares', 'timers']) assert.notEqual(member[name], admin[name], name);
    for (const name of ['tasks', 'items', 'task trash']) assert.equal(member[name], admin[name], name);
  });

  test('a write changes the tags of the listings that show what it wrote, and only those', async () => {
    const task = (await w.expect(201, 'POST', `/api/folders/${folder.id}/tasks`, { body: { title: 'Table task' } })).task;
    const note = (await w.expect(201, 'POST', `/api/folders/${folder.id}/notes`, { body: { title: 'Table note' } })).note;
    const everything = Object.keys(listings());
    const workspace = everything;  // every listing shows workspace records or their names
    const writes = [
      { what: 'rename a task', run: () => w.expect(200, 'PUT', `/api/tasks/${task.id}`, { body: { title: 'Renamed' } }), changes: workspace },
      { what: 'trash a note', run: () => w.expect(200, 'DELETE', `/api/notes/${note.id}`), changes: workspace },
      { what: 'create a folder', run: () => w.folder('Another'), changes: workspace },
      { what: 'start a timer', run: () => w.expect(201, 'POST', '/api/timers/start', { body: { trackable_type: 'task', trackable_id: task.id } }), changes: ['timers'] },
      { what: 'share a folder', run: () => w.expect(201, 'POST', '/api/shares', { body: { shareable_type: 'folder', shareable_id: folder.id } }), changes: ['shares'] },
      { what: 'change a setting', run: () => w.expect(200, 'POST', '/api/users/settings', { body: { setting_key: 'theme', setting_value: 'dark' } }), changes: [] },
      { what: 'sign in', run: () => w.call('POST', '/api/auth/login', { body: { email: w.member.email, password: w.member.password } }), changes: [] },
    ];
    for (const write of writes) {
      const before = await tagsOf();
      await write.run();
      const after = await tagsOf();
      const changed = everything.filter((name) => before[name] !== after[name]);
      assert.deepEqual(changed, write.changes, write.what);
    }
  });
});
