// File placeholders, binders, uploads and downloads over HTTP against a real server.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { startServer, apiClient, signUp } from './support/server.mjs';
import { makeFolder, setRole, sql, upload } from './support/fixtures.mjs';

const LIMIT = 20 * 1024 * 1024;

let server;
let call;
let member;
let guest;
let folder;
let otherFolder;
let trashedFolder;

before(async () => {
  server = await startServer();
  call = apiClient(server.url);
  await signUp(call, { name: 'Admin' });
  member = await signUp(call, { name: 'Mia' });
  guest = await signUp(call, { name: 'Gus' });
  setRole(server, guest.user.id, 'guest');
  folder = makeFolder(server, { title: 'Documents' });
  otherFolder = makeFolder(server, { title: 'Archive' });
  trashedFolder = makeFolder(server, { title: 'Old', deleted: true });
});
after(() => server?.stop());

// The stored documents' names: in the database with PostgreSQL, in the data directory with SQLite.
const blobs = () => {
  if (server.database) return sql(server, 'SELECT DISTINCT name FROM document_chunks ORDER BY name').split('\n').filter(Boolean);
  try {
    return readdirSync(join(server.dataDir, 'blobs')).sort();
  } catch {
    return [];
  }
};
const sha = (buf) => createHash('sha256').update(buf).digest('hex');
const placeholder = async (title = 'Identity Document') =>
  (await call('POST', `/api/folders/${folder}/files`, { token: member.token, body: { title, description: '' } })).body.file;

describe('placeholders', () => {
  test('are created, read and edited by writers; guests only read', async () => {
    const res = await call('POST', `/api/folders/${folder}/files`, {
      token: member.token, body: { title: '  Proof of Address ', description: 'Utility bill', custom_fields: { kind: 'id' } },
    });
    assert.equal(res.status, 201);
    const file = res.body.file;
    assert.equal(file.title, 'Proof of Address');
    assert.equal(file.file_path, null);
    assert.equal(file.file_size, 0);
    assert.equal(file.uploaded_by, null);
    assert.deepEqual(file.custom_fields, { kind: 'id' });
    assert.deepEqual(file.folder_item, { folder_id: folder, folder: { id: folder, title: 'Documents' } });

    const read = await call('GET', `/api/files/${file.id}`, { token: guest.token });
    assert.equal(read.status, 200);
    assert.equal(read.body.id, file.id);
    const edited = await call('PUT', `/api/files/${file.id}`, { token: member.token, body: { description: null, custom_fields: null } });
    assert.equal(edited.status, 200);
    assert.equal(edited.body.file.title, 'Proof of Address');
    assert.equal(edited.body.file.description, null);
    assert.equal(edited.body.file.custom_fields, null);

    const refusals = [
      ['POST', `/api/folders/${folder}/files`, guest, { title: 'x' }, 403],
      ['PUT', `/api/files/${file.id}`, guest, { title: 'x' }, 403],
      ['POST', `/api/folders/${folder}/files`, member, { title: '  ' }, 400],
      ['POST', `/api/folders/${folder}/files`, member, { title: 'x', custom_fields: [1] }, 400],
      ['POST', `/api/folders/${trashedFolder}/files`, member, { title: 'x' }, 404],
      ['POST', '/api/folders/999999/files', member, { title: 'x' }, 404],
      ['GET', '/api/files/999999', member, undefined, 404],
    ];
    for (const [method, path, who, body, status] of refusals) {
      const r = await call(method, path, { token: who.token, body });
      assert.equal(r.status, status, `${method} ${path} ${JSON.stringify(body)}`);
    }
  });

  test('take a document of exactly 20 MB and refuse one byte more, keeping the first', async () => {
    const file = await placeholder();
    const exact = Buffer.alloc(LIMIT, 7);
    exact.write('start', 0);
    const up = await upload(server.url, `/api/files/${file.id}/upload`, { token: member.token, bytes: exact, filename: 'scan.pdf', type: 'application/pdf' });
    assert.equal(up.status, 200);
    assert.equal(up.body.file.file_size, LIMIT);
    assert.equal(up.body.file.filename, 'scan.pdf');
    assert.equal(up.body.file.mime_type, 'application/pdf');
    assert.equal(up.body.file.uploaded_by, member.user.id);
    assert.match(up.body.file.file_path, /^[0-9a-f]{32}$/);
    assert.ok(up.body.file.uploaded_at);
    const stored = blobs();

    const over = await upload(server.url, `/api/files/${file.id}/upload`, { token: member.token, bytes: Buffer.alloc(LIMIT + 1, 1), filename: 'big.pdf' });
    assert.equal(over.status, 413);
    assert.equal(over.body.error, 'File size exceeds the 20MB limit.');
    assert.deepEqual(blobs(), stored);
    const after = await call('GET', `/api/files/${file.id}`, { token: member.token });
    assert.equal(after.body.filename, 'scan.pdf');

    const res = await fetch(`${server.url}/api/files/${file.id}/download?token=${member.token}`);
    assert.equal(res.status, 200);
    assert.equal(sha(Buffer.from(await res.arrayBuffer())), sha(exact));
  });

  test('a plan with a smaller cap answers limit_exceeded', async () => {
    sql(server, `INSERT INTO user_limits (user_id, max_file_size_mb, updated_at) VALUES (${member.user.id}, 1, '2026-01-01T00:00:00Z')`);
    try {
      const file = await placeholder();
      const res = await upload(server.url, `/api/files/${file.id}/upload`, { token: member.token, bytes: Buffer.alloc(1024 * 1024 + 1) });
      assert.equal(res.status, 403);
      assert.equal(res.body.error, 'limit_exceeded');
      assert.equal(typeof res.body.message, 'string');
      const fits = await upload(server.url, `/api/files/${file.id}/upload`, { token: member.token, bytes: Buffer.alloc(1024 * 1024) });
      assert.equal(fits.status, 200);
    } finally {
      sql(server, `DELETE FROM user_limits WHERE user_id = ${member.user.id}`);
    }
  });

  test('replacing and clearing remove the old bytes; deleting removes the record and its bytes', async () => {
    const file = await placeholder();
    const first = await upload(server.url, `/api/files/${file.id}/upload`, { token: member.token, bytes: Buffer.from('one') });
    const second = await upload(server.url, `/api/files/${file.id}/upload`, { token: member.token, bytes: Buffer.from('two'), filename: 'b.txt', type: 'text/plain' });
    assert.equal(second.status, 200);
    assert.ok(!blobs().includes(first.body.file.file_path));
    assert.ok(blobs().includes(second.body.file.file_path));

    assert.equal((await call('DELETE', `/api/files/${file.id}/clear`, { token: guest.token })).status, 403);
    const cleared = await call('DELETE', `/api/files/${file.id}/clear`, { token: member.token });
    assert.equal(cleared.status, 200);
    assert.deepEqual([cleared.body.file.file_path, cleared.body.file.filename, cleared.body.file.file_size, cleared.body.file.uploaded_by],
      [null, null, 0, null]);
    assert.ok(!blobs().includes(second.body.file.file_path));
    assert.equal((await call('GET', `/api/files/${file.id}/download`, { token: member.token })).status, 404);

    const third = await upload(server.url, `/api/files/${file.id}/upload`, { token: member.token, bytes: Buffer.from('three') });
    assert.equal((await call('DELETE', `/api/files/${file.id}`, { token: member.token })).status, 200);
    assert.ok(!blobs().includes(third.body.file.file_path));
    assert.equal((await call('GET', `/api/files/${file.id}`, { token: member.token })).status, 404);
  });

  test('malformed uploads are refused with a clear error', async () => {
    const file = await placeholder();
    const cases = [
      [{ 'Content-Type': 'application/json' }, '{}', 'The upload must be a multipart/form-data request'],
      [{ 'Content-Type': 'multipart/form-data; boundary=xyz' }, 'garbage', 'The upload must be a multipart/form-data request'],
      [{ 'Content-Type': 'multipart/form-data; boundary=xyz' },
        '--xyz\r\nContent-Disposition: form-data; name="other"\r\n\r\nvalue\r\n--xyz--\r\n', "The request carries no file in the field 'file'"],
    ];
    for (const [headers, raw, error] of cases) {
      const res = await call('POST', `/api/files/${file.id}/upload`, { token: member.token, headers, raw });
      assert.equal(res.status, 400);
      assert.equal(res.body.error, error);
    }
    const missing = await upload(server.url, '/api/files/999999/upload', { token: member.token, bytes: Buffer.from('x') });
    assert.equal(missing.status, 404);
  });

  test('move to another live folder only', async () => {
    const file = await placeholder('Contract');
    const moved = await call('POST', `/api/files/${file.id}/move`, { token: member.token, body: { folder_id: otherFolder } });
    assert.equal(moved.status, 200);
    assert.equal(moved.body.file.folder_item.folder_id, otherFolder);
    assert.equal((await call('POST', `/api/files/${file.id}/move`, { token: member.token, body: { folder_id: trashedFolder } })).status, 422);
    assert.equal((await call('POST', `/api/files/${file.id}/move`, { token: member.token, body: {} })).status, 400);
    assert.equal((await call('POST', `/api/files/${file.id}/move`, { token: guest.token, body: { folder_id: folder } })).status, 403);
  });
});

describe('downloads', () => {
  const cases = [
    // [filename, type, preview, content-type, disposition]
    ['page.html', 'text/html', true, 'application/octet-stream', /^attachment; filename="page\.html"/],
    ['logo.svg', 'image/svg+xml', true, 'application/octet-stream', /^attachment;/],
    ['photo.png', 'image/png', true, 'image/png', /^inline; filename="photo\.png"/],
    ['photo.png', 'image/png', false, 'image/png', /^attachment;/],
    ['notes.txt', 'text/plain', true, 'text/plain; charset=utf-8', /^inline;/],
    ['app.js', 'application/javascript', false, 'application/octet-stream', /^attachment;/],
    ['manual.pdf', 'application/pdf', true, 'application/pdf', /^inline;/],
    ['résumé "final".txt', 'text/plain', false, 'text/plain', /^attachment; filename="r__sum__ _final_\.txt"; filename\*=UTF-8''r%C3%A9sum%C3%A9%20%22final%22\.txt$/],
  ];
  for (const [filename, type, preview, contentType, disposition] of cases) {
    test(`${filename} (${type})${preview ? ' as a preview' : ''}`, async () => {
      const file = await placeholder();
      await upload(server.url, `/api/files/${file.id}/upload`, { token: member.token, bytes: Buffer.from('<script>alert(1)</script>'), filename, type });
      const res = await fetch(`${server.url}/api/files/${file.id}/download?${preview ? 'preview=1&' : ''}token=${guest.token}`);
      assert.equal(res.status, 200);
      assert.equal(res.headers.get('content-type'), contentType);
      assert.match(res.headers.get('content-disposition'), disposition);
      assert.equal(res.headers.get('x-content-type-options'), 'nosniff');
      assert.match(res.headers.get('content-security-policy'), type === 'application/pdf' ? /default-src 'none'/ : /^sandbox; default-src 'none'/);
    });
  }

  test('need a session in the header or the query', async () => {
    const file = await placeholder();
    await upload(server.url, `/api/files/${file.id}/upload`, { token: member.token, bytes: Buffer.from('x') });
    assert.equal((await fetch(`${server.url}/api/files/${file.id}/download`)).status, 401);
    assert.equal((await fetch(`${server.url}/api/files/${file.id}/download?token=nope`)).status, 401);
    const bearer = await call('GET', `/api/files/${file.id}/download`, { token: member.token });
    assert.equal(bearer.status, 200);
  });
});

describe('binders', () => {
  test('collect documents, list them oldest first and take them along when deleted', async () => {
    const res = await call('POST', `/api/folders/${folder}/binders`, { token: member.token, body: { title: 'Tax 2026', description: '', custom_fields: null } });
    assert.equal(res.status, 201);
    const binder = res.body.binder;
    assert.deepEqual(binder.files, []);
    const a = await upload(server.url, `/api/binders/${binder.id}/upload`, { token: member.token, bytes: Buffer.from('aaa'), filename: 'a.txt', type: 'text/plain' });
    assert.equal(a.status, 201);
    assert.equal(a.body.file.binder_id, binder.id);
    assert.equal(a.body.file.title, 'a.txt');
    const b = await upload(server.url, `/api/binders/${binder.id}/upload`, { token: member.token, bytes: Buffer.from('bb'), filename: '../../etc/b.txt' });
    assert.equal(b.body.file.filename, 'b.txt');
    const guestUpload = await upload(server.url, `/api/binders/${binder.id}/upload`, { token: guest.token, bytes: Buffer.from('x') });
    assert.equal(guestUpload.status, 403);

    const read = await call('GET', `/api/binders/${binder.id}`, { token: guest.token });
    assert.equal(read.status, 200);
    assert.deepEqual(read.body.files.map((f) => [f.filename, f.file_size]), [['a.txt', 3], ['b.txt', 2]]);
    assert.equal(read.body.folder_item.folder_id, folder);

    // A document of a binder is deleted through the file endpoints and cannot be moved to a folder.
    assert.equal((await call('POST', `/api/files/${a.body.file.id}/move`, { token: member.token, body: { folder_id: folder } })).status, 422);
    assert.equal((await call('DELETE', `/api/files/${a.body.file.id}`, { token: member.token })).status, 200);
    assert.deepEqual((await call('GET', `/api/binders/${binder.id}`, { token: member.token })).body.files.map((f) => f.filename), ['b.txt']);

    const renamed = await call('PUT', `/api/binders/${binder.id}`, { token: member.token, body: { title: 'Taxes', custom_fields: { year: '2026' } } });
    assert.equal(renamed.body.binder.title, 'Taxes');
    assert.deepEqual(renamed.body.binder.custom_fields, { year: '2026' });
    const moved = await call('POST', `/api/binders/${binder.id}/move`, { token: member.token, body: { folder_id: otherFolder } });
    assert.equal(moved.body.binder.folder_item.folder_id, otherFolder);

    assert.equal((await call('DELETE', `/api/binders/${binder.id}`, { token: guest.token })).status, 403);
    assert.equal((await call('DELETE', `/api/binders/${binder.id}`, { token: member.token })).status, 200);
    assert.ok(!blobs().includes(b.body.file.file_path));
    assert.equal((await call('GET', `/api/binders/${binder.id}`, { token: member.token })).status, 404);
    assert.equal((await call('GET', `/api/files/${b.body.file.id}`, { token: member.token })).status, 404);
  });
});
