// Input at the edges of what the databases store: file names that are not clean UTF-8, text with
// NUL characters, numbers too large for their column. The same answers on SQLite and PostgreSQL,
// and nothing half-written.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { startWorkspace } from './support/workspace.mjs';

let w;
let folder;
before(async () => {
  w = await startWorkspace();
  folder = await w.folder('Edges');
});
after(() => w?.server.stop());

/** A multipart upload whose file name is the raw bytes `name` (no client would encode them so). */
async function uploadNamed(path, name) {
  const boundary = 'edge-boundary-7f3a';
  const body = Buffer.concat([
    Buffer.from(`--${boundary}\r\nContent-Disposition: form-data; name="file"; filename="`),
    name,
    Buffer.from(`"\r\nContent-Type: text/plain\r\n\r\nhello\r\n--${boundary}--\r\n`),
  ]);
  const res = await fetch(w.server.url + path, {
    method: 'POST', body, headers: { Authorization: `Bearer ${w.member.token}`, 'Content-Type': `multipart/form-data; boundary=${boundary}` },
  });
  return { status: res.status, body: await res.json() };
}

describe('file names', () => {
  const cases = [
    ['invalid UTF-8 bytes', Buffer.from([0xff, 0xfe, 0x69, 0x6e, 0x76, 0x2e, 0x70, 0x64, 0x66]), '\uFFFD\uFFFDinv.pdf'],
    ['a cut multi-byte sequence', Buffer.concat([Buffer.from('caf'), Buffer.from([0xc3])]), 'caf\uFFFD'],
    ['an overlong slash', Buffer.from([0x61, 0xc0, 0xaf, 0x62]), 'a\uFFFD\uFFFDb'],
    ['control characters', Buffer.from('re\u0001po\u0007rt\u0085.txt'), 'report.txt'],
    ['a right-to-left override', Buffer.from('photo\u202Egnp.exe'), 'photognp.exe'],
    ['path separators', Buffer.from('..\\..\\etc/passwd'), 'passwd'],
    ['nothing left', Buffer.from('\u0001\u0002'), 'upload'],
  ];
  for (const [what, raw, stored] of cases) {
    test(`${what}: stored as valid text, the record stays readable`, async () => {
      const file = (await w.expect(201, 'POST', `/api/folders/${folder.id}/files`, { body: { title: what } })).file;
      const up = await uploadNamed(`/api/files/${file.id}/upload`, raw);
      assert.equal(up.status, 200, JSON.stringify(up.body));
      assert.equal(up.body.file.filename, stored);
      const read = await w.expect(200, 'GET', `/api/files/${file.id}`);
      assert.equal(read.filename, stored);
      const dl = await fetch(`${w.server.url}/api/files/${file.id}/download`, { headers: { Authorization: `Bearer ${w.member.token}` } });
      assert.equal(dl.status, 200);
      assert.equal(await dl.text(), 'hello');
      await w.items(folder.id);
    });
  }

  test('a deposit into a binder names its record the same way', async () => {
    const binder = (await w.expect(201, 'POST', `/api/folders/${folder.id}/binders`, { body: { title: 'Inbox' } })).binder;
    const up = await uploadNamed(`/api/binders/${binder.id}/upload`, Buffer.from([0x41, 0xff, 0x00, 0x42]));
    assert.equal(up.status, 201, JSON.stringify(up.body));
    assert.equal(up.body.file.filename, 'A\uFFFDB');
    assert.equal(up.body.file.title, 'A\uFFFDB');
  });
});

describe('database edges', () => {
  const count = (table) => w.server.sql(`SELECT count(*) FROM ${table}`);

  const refusals = [
    ['a NUL in a folder title', 'POST', '/api/folders', { title: 'a\u0000b' }, 'folders', "Field 'title' must not contain a NUL character"],
    ['a NUL in a task title', 'POST', () => `/api/folders/${folder.id}/tasks`, { title: 'x\u0000' }, 'tasks', "Field 'title' must not contain a NUL character"],
    ['a NUL in a list of titles', 'POST', () => `/api/folders/${folder.id}/tasks`, { titles: ['ok', 'b\u0000d'] }, 'tasks', "Field 'titles' must not contain a NUL character"],
    ['a NUL in a note', 'POST', () => `/api/folders/${folder.id}/notes`, { title: 'n', content: '\u0000' }, 'notes', "Field 'content' must not contain a NUL character"],
    ['a NUL in a setting', 'POST', '/api/users/settings', { setting_key: 'custom_tags', setting_value: '[\u0000]' }, 'user_settings', "Field 'setting_value' must not contain a NUL character"],
    ['minutes past 32 bits', 'POST', () => `/api/folders/${folder.id}/tasks`, { title: 'long', estimated_minutes: 2 ** 31 }, 'tasks', "Field 'estimated_minutes' must be from -2147483648 to 2147483647"],
    ['minutes far past 64 bits', 'POST', () => `/api/folders/${folder.id}/tasks`, { title: 'huge', estimated_minutes: 1e300 }, 'tasks', null],
  ];
  for (const [what, method, path, body, table, error] of refusals) {
    test(`refuses ${what} without storing anything`, async () => {
      const before = count(table);
      const res = await w.call(method, typeof path === 'function' ? path() : path, { token: w.member.token, body });
      assert.ok(res.status === 422 || (error === null && res.status === 400), `${res.status} ${JSON.stringify(res.body)}`);
      if (error) assert.equal(res.body.error, error);
      assert.equal(count(table), before);
    });
  }

  test('a share token that is not text answers 404 on both databases', async () => {
    for (const token of ['%FF%FE', '%00abc', 'caf%C3', 'x'.repeat(300)]) {
      const res = await w.call('GET', `/api/public/shares/${token}`);
      assert.equal(res.status, 404, token);
    }
  });

  test('a limit past 32 bits is refused, the largest one is kept', async () => {
    const id = w.member.user.id;
    const over = await w.call('PUT', `/api/admin/users/${id}`, { token: w.admin.token, body: { limits: { max_tasks: 2 ** 31 } } });
    assert.equal(over.status, 422);
    assert.equal(over.body.error, "Field 'max_tasks' must be at most 2147483647");
    const top = await w.call('PUT', `/api/admin/users/${id}`, { token: w.admin.token, body: { limits: { max_tasks: 2 ** 31 - 1 } } });
    assert.equal(top.status, 200);
    await w.call('PUT', `/api/admin/users/${id}`, { token: w.admin.token, body: { limits: { max_tasks: '' } } });
  });
});
