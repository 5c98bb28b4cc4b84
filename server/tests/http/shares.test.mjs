// Shares and the public share endpoints over HTTP against a real server.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, apiClient, signUp } from './support/server.mjs';
import { clientFrom, makeFolder, makeNote, makeTask, makeTaskList, setRole, sql, upload, waitFor } from './support/fixtures.mjs';

let server;
let call;
let admin;
let member;
let other;
let guest;
let ws;

before(async () => {
  server = await startServer();
  call = apiClient(server.url);
  admin = await signUp(call, { name: 'Ada' });
  member = await signUp(call, { name: 'Mia' });
  other = await signUp(call, { name: 'Olly' });
  guest = await signUp(call, { name: 'Gus' });
  setRole(server, guest.user.id, 'guest');
  const folder = makeFolder(server, { title: 'Client Acme', description: null });
  const sub = makeFolder(server, { title: 'Private', parentId: folder });
  const elsewhere = makeFolder(server, { title: 'Elsewhere' });
  const list = makeTaskList(server, { title: 'Hidden list', folderId: folder });
  ws = {
    folder, sub, elsewhere, list,
    task: makeTask(server, { title: 'Send contract', folderId: folder, dueDate: '2026-05-01', estimatedMinutes: 125 }),
    listTask: makeTask(server, { title: 'In the list', taskListId: list, completed: true }),
    note: makeNote(server, { title: 'Welcome', content: '# Hello', folderId: folder }),
  };
  const file = async (folderId, title) => (await call('POST', `/api/folders/${folderId}/files`, { token: member.token, body: { title } })).body.file.id;
  const binder = async (folderId, title) => (await call('POST', `/api/folders/${folderId}/binders`, { token: member.token, body: { title } })).body.binder.id;
  ws.slot = await file(folder, 'ID card');
  ws.filledSlot = await file(folder, 'Contract');
  ws.binder = await binder(folder, 'Invoices');
  ws.subSlot = await file(sub, 'Sub slot');
  ws.outsideSlot = await file(elsewhere, 'Outside');
  ws.outsideBinder = await binder(elsewhere, 'Outside binder');
  await upload(server.url, `/api/files/${ws.filledSlot}/upload`, { token: member.token, bytes: Buffer.from('signed'), filename: 'contract.pdf', type: 'application/pdf' });
  ws.binderDoc = (await upload(server.url, `/api/binders/${ws.binder}/upload`, { token: member.token, bytes: Buffer.from('inv-1'), filename: 'inv1.txt', type: 'text/plain' })).body.file.id;
  ws.outsideDoc = (await upload(server.url, `/api/binders/${ws.outsideBinder}/upload`, { token: member.token, bytes: Buffer.from('x'), filename: 'x.txt' })).body.file.id;
  await upload(server.url, `/api/files/${ws.subSlot}/upload`, { token: member.token, bytes: Buffer.from('sub'), filename: 'sub.txt' });
  await upload(server.url, `/api/files/${ws.outsideSlot}/upload`, { token: member.token, bytes: Buffer.from('out'), filename: 'out.txt' });
});
after(() => server?.stop());

const share = async (body, who = member) => {
  const res = await call('POST', '/api/shares', { token: who.token, body });
  assert.equal(res.status, 201, JSON.stringify(res.body));
  return res.body.share;
};
const pub = (token, path = '', opts = {}) => call(opts.method ?? 'GET', `/api/public/shares/${token}${path}`, opts);

describe('managing shares', () => {
  test('options are kept only where the kind allows them and only with deposit on', async () => {
    const cases = [
      [{ shareable_type: 'note', shareable_id: 'note', can_upload: true, dropbox_mode: true, allow_overwrite: true }, [false, false, false]],
      [{ shareable_type: 'file', shareable_id: 'slot', can_upload: true, dropbox_mode: true, allow_overwrite: true }, [true, false, true]],
      [{ shareable_type: 'binder', shareable_id: 'binder', can_upload: true, dropbox_mode: true, allow_overwrite: false }, [true, true, false]],
      [{ shareable_type: 'folder', shareable_id: 'folder', can_upload: false, dropbox_mode: true, allow_overwrite: true }, [false, false, false]],
    ];
    for (const [body, [canUpload, dropbox, overwrite]] of cases) {
      const s = await share({ ...body, shareable_id: ws[body.shareable_id] });
      assert.deepEqual([s.can_upload, s.dropbox_mode, s.allow_overwrite], [canUpload, dropbox, overwrite], JSON.stringify(body));
      assert.match(s.token, /^[0-9a-f]{64}$/);
      assert.equal(s.password_hash, null);
      assert.equal(s.expires_at, null);
    }
  });

  test('a password is stored as an Argon2id hash that never leaves the server', async () => {
    const s = await share({ shareable_type: 'task', shareable_id: String(ws.task), password: ' secret words ', expires_at: '2099-01-01T10:00:00Z' });
    assert.equal(s.shareable_id, ws.task);
    assert.equal(s.password_hash, 'protected');
    assert.match(s.expires_at, /^2099-01-01T1\d:00:00[+-]\d\d:\d\d$/);
    assert.match(sql(server, `SELECT password_hash FROM shares WHERE id = ${s.id}`), /^\$argon2id\$/);
    const listed = (await call('GET', '/api/shares', { token: member.token })).body;
    assert.equal(listed[0].id, s.id); // newest first
    assert.ok(listed.every((x) => x.password_hash === null || x.password_hash === 'protected'));
    assert.deepEqual((await call('GET', '/api/shares', { token: other.token })).body, []);
  });

  test('refuses unusable requests', async () => {
    const cases = [
      [member, { shareable_type: 'calendar', shareable_id: 1 }, 400],
      [member, { shareable_type: 'note', shareable_id: 'abc' }, 400],
      [member, { shareable_type: 'note' }, 400],
      [member, { shareable_type: 'note', shareable_id: 999999 }, 422],
      [member, { shareable_type: 'note', shareable_id: ws.note, expires_at: 'soon' }, 400],
      [guest, { shareable_type: 'note', shareable_id: ws.note }, 403],
    ];
    for (const [who, body, status] of cases) {
      const res = await call('POST', '/api/shares', { token: who.token, body });
      assert.equal(res.status, status, JSON.stringify(body));
    }
  });

  test('only the creator or an admin revokes, and the link stops at once', async () => {
    const s = await share({ shareable_type: 'note', shareable_id: ws.note });
    assert.equal((await pub(s.token)).status, 200);
    assert.equal((await call('DELETE', `/api/shares/${s.id}`, { token: other.token })).status, 403);
    assert.equal((await call('DELETE', `/api/shares/${s.id}`, { token: admin.token })).status, 200);
    assert.equal((await call('DELETE', `/api/shares/${s.id}`, { token: member.token })).status, 404);
    const gone = await pub(s.token);
    assert.equal(gone.status, 404);
    assert.equal(typeof gone.body.error, 'string');
  });
});

describe('public reads', () => {
  test('a folder shows its tasks, notes, files and binders, never its task lists or subfolders', async () => {
    const s = await share({ shareable_type: 'folder', shareable_id: ws.folder });
    const res = await pub(s.token);
    assert.equal(res.status, 200);
    assert.deepEqual(res.body.share, { shareable_type: 'folder', can_upload: false, dropbox_mode: false, allow_overwrite: false, expires_at: null });
    const { entity } = res.body;
    assert.equal(entity.title, 'Client Acme');
    assert.deepEqual(entity.items.map((i) => i.item_type).sort(), ['binder', 'file', 'file', 'note', 'task']);
    const task = entity.items.find((i) => i.item_type === 'task').item;
    assert.deepEqual(task, { id: ws.task, title: 'Send contract', description: null, completed: false, due_date: '2026-05-01', estimated_minutes: 125 });
    assert.deepEqual(entity.items.find((i) => i.item_type === 'note').item, { id: ws.note, title: 'Welcome', content: '# Hello' });
    const contract = entity.items.find((i) => i.item.id === ws.filledSlot).item;
    assert.equal(contract.filename, 'contract.pdf');
    assert.equal(contract.file_path, undefined);
    assert.equal(contract.uploaded_by, undefined);
    const binder = entity.items.find((i) => i.item_type === 'binder').item;
    assert.deepEqual(binder.files.map((f) => f.filename), ['inv1.txt']);
    assert.ok(!JSON.stringify(entity).includes('Hidden list'));
    assert.ok(!JSON.stringify(entity).includes('Sub slot'));
  });

  test('every other kind answers its own shape', async () => {
    const cases = [
      ['note', ws.note, (e) => assert.deepEqual([e.title, e.content], ['Welcome', '# Hello'])],
      ['task', ws.task, (e) => assert.deepEqual([e.title, e.description], ['Send contract', null])],
      ['task_list', ws.list, (e) => assert.deepEqual(e.tasks, [{ id: ws.listTask, title: 'In the list', completed: true }])],
      ['binder', ws.binder, (e) => assert.deepEqual(e.files.map((f) => [f.filename, f.file_size]), [['inv1.txt', 5]])],
      ['file', ws.filledSlot, (e) => assert.deepEqual([e.id, e.title, e.filename, e.file_size, e.mime_type], [ws.filledSlot, 'Contract', 'contract.pdf', 6, 'application/pdf'])],
    ];
    for (const [type, id, check] of cases) {
      const s = await share({ shareable_type: type, shareable_id: id });
      const res = await pub(s.token);
      assert.equal(res.status, 200, type);
      assert.equal(res.body.share.shareable_type, type);
      check(res.body.entity);
    }
  });

  test('an unknown token, an expired share and a trashed item answer 404', async () => {
    assert.equal((await pub('nope')).status, 404);
    const expired = await share({ shareable_type: 'folder', shareable_id: ws.folder, can_upload: true, expires_at: '2020-01-01T00:00:00Z' });
    for (const [method, path] of [['GET', ''], ['GET', `/files/${ws.filledSlot}/download`], ['POST', '/print']]) {
      const res = await pub(expired.token, path, { method, body: method === 'POST' ? {} : undefined });
      assert.equal(res.status, 404, `${method} ${path}`);
    }
    const up = await upload(server.url, `/api/public/shares/${expired.token}/files/${ws.slot}/upload`, { bytes: Buffer.from('x') });
    assert.equal(up.status, 404);
    const trashedNote = makeNote(server, { title: 'Soon gone', folderId: ws.folder });
    const s = await share({ shareable_type: 'note', shareable_id: trashedNote });
    sql(server, `UPDATE notes SET deleted_at = '2026-01-02T00:00:00Z' WHERE id = ${trashedNote}`);
    assert.equal((await pub(s.token)).status, 404);
  });
});

describe('protected shares', () => {
  test('ask for the password and take it from the header or the query', async () => {
    const s = await share({ shareable_type: 'folder', shareable_id: ws.folder, password: 'open sesame' });
    const none = await pub(s.token);
    assert.equal(none.status, 401);
    assert.equal(none.body.password_required, true);
    const wrong = await pub(s.token, '', { headers: { 'X-Share-Password': 'nope' } });
    assert.equal(wrong.status, 401);
    assert.equal(wrong.body.password_required, true);
    assert.equal((await pub(s.token, '', { headers: { 'X-Share-Password': 'open sesame' } })).status, 200);
    assert.equal((await pub(s.token, '?password=open%20sesame')).status, 200);
    assert.equal((await pub(s.token, '/verify', { method: 'POST', body: { password: 'open sesame' } })).status, 200);
    assert.equal((await pub(s.token, '/verify', { method: 'POST', body: { password: 'nope' } })).status, 401);
    assert.equal((await pub(s.token, '/verify', { method: 'POST', body: {} })).status, 400);
    const dl = await fetch(`${server.url}/api/public/shares/${s.token}/files/${ws.filledSlot}/download`);
    assert.equal(dl.status, 401);
    const dlOk = await fetch(`${server.url}/api/public/shares/${s.token}/files/${ws.filledSlot}/download?password=open%20sesame`);
    assert.equal(dlOk.status, 200);
    assert.equal(await dlOk.text(), 'signed');
  });

  test('wrong guesses back off per visitor: the guesser waits, other visitors do not', async () => {
    const s = await share({ shareable_type: 'note', shareable_id: ws.note, password: 'right one' });
    const statuses = [];
    for (let i = 0; i < 6; i += 1) {
      statuses.push((await pub(s.token, '/verify', { method: 'POST', body: { password: `guess ${i}` } })).status);
    }
    assert.deepEqual(statuses, [...Array(5).fill(401), 429]);
    const limited = await pub(s.token, '/verify', { method: 'POST', body: { password: 'right one' } });
    assert.equal(limited.status, 429);
    assert.equal(limited.body.error, 'Too many password attempts, please try again later');
    assert.ok(Number(limited.headers.get('retry-after')) >= 1);
    assert.equal((await pub(s.token, '', { headers: { 'X-Share-Password': 'right one' } })).status, 429);

    // Another visitor of the same share is not slowed down by the guesser.
    const neighbour = clientFrom(server.url, '127.0.0.2');
    const read = await neighbour('GET', `/api/public/shares/${s.token}`, { headers: { 'X-Share-Password': 'right one' } });
    assert.equal(read.status, 200);

    // The guesser, once the backoff has passed, gets in with the right password.
    const admitted = await waitFor(async () => {
      const res = await pub(s.token, '', { headers: { 'X-Share-Password': 'right one' } });
      return res.status === 429 ? null : res;
    }, { what: 'the backoff to pass' });
    assert.equal(admitted.status, 200);
  });

  test('concurrent guesses cannot exceed the free attempts', async () => {
    const s = await share({ shareable_type: 'note', shareable_id: ws.note, password: 'right one' });
    const guesser = clientFrom(server.url, '127.0.0.3');
    const answers = await Promise.all(Array.from({ length: 20 }, (_, i) =>
      guesser('POST', `/api/public/shares/${s.token}/verify`, { body: { password: `guess ${i}` } })));
    const wrong = answers.filter((a) => a.status === 401).length;
    assert.ok(wrong <= 7, `${wrong} guesses were checked`);
    assert.ok(answers.some((a) => a.status === 429));
  });

  test('a share password has a minimum length', async () => {
    const res = await call('POST', '/api/shares', { token: member.token, body: { shareable_type: 'note', shareable_id: ws.note, password: 'short' } });
    assert.equal(res.status, 400);
    assert.equal(res.body.error, 'A share password must be at least 8 characters long');
  });
});

describe('downloads and deposits through a share', () => {
  test('reach only the documents inside the shared item', async () => {
    const s = await share({ shareable_type: 'folder', shareable_id: ws.folder, can_upload: true, allow_overwrite: true });
    const cases = [
      [ws.filledSlot, 200], [ws.binderDoc, 200], [ws.slot, 404], // empty placeholder
      [ws.subSlot, 404], [ws.outsideSlot, 404], [ws.outsideDoc, 404], [999999, 404],
    ];
    for (const [fileId, status] of cases) {
      const res = await fetch(`${server.url}/api/public/shares/${s.token}/files/${fileId}/download?preview=1`);
      assert.equal(res.status, status, `file ${fileId}`);
      if (status === 200) assert.equal(res.headers.get('x-content-type-options'), 'nosniff');
    }
    for (const fileId of [ws.subSlot, ws.outsideSlot, ws.outsideDoc]) {
      const res = await upload(server.url, `/api/public/shares/${s.token}/files/${fileId}/upload`, { bytes: Buffer.from('evil') });
      assert.equal(res.status, 404, `upload into ${fileId}`);
    }
    const intoOutside = await upload(server.url, `/api/public/shares/${s.token}/files/0/upload`, { bytes: Buffer.from('x'), fields: { binder_id: ws.outsideBinder } });
    assert.equal(intoOutside.status, 422);
    const noBinder = await upload(server.url, `/api/public/shares/${s.token}/files/0/upload`, { bytes: Buffer.from('x') });
    assert.equal(noBinder.status, 400);
    const intoBinder = await upload(server.url, `/api/public/shares/${s.token}/files/0/upload`, { bytes: Buffer.from('x'), filename: 'dep.txt', fields: { binder_id: ws.binder } });
    assert.equal(intoBinder.status, 201);
    assert.equal(intoBinder.body.file.filename, 'dep.txt');
    const record = await call('GET', `/api/files/${intoBinder.body.file.id}`, { token: member.token });
    assert.equal(record.body.uploaded_by, null);
    assert.equal(record.body.binder_id, ws.binder);
  });

  test('deposit needs can_upload, and a filled placeholder needs allow_overwrite', async () => {
    const slot = (await call('POST', `/api/folders/${ws.folder}/files`, { token: member.token, body: { title: 'Passport' } })).body.file.id;
    const readOnly = await share({ shareable_type: 'file', shareable_id: slot });
    const refused = await upload(server.url, `/api/public/shares/${readOnly.token}/files/${slot}/upload`, { bytes: Buffer.from('x') });
    assert.equal(refused.status, 403);

    const once = await share({ shareable_type: 'file', shareable_id: slot, can_upload: true });
    const first = await upload(server.url, `/api/public/shares/${once.token}/files/${slot}/upload`, { bytes: Buffer.from('first'), filename: 'p1.jpg', type: 'image/jpeg' });
    assert.equal(first.status, 201);
    assert.equal(first.body.file.filename, 'p1.jpg');
    const again = await upload(server.url, `/api/public/shares/${once.token}/files/${slot}/upload`, { bytes: Buffer.from('second') });
    assert.equal(again.status, 409);
    assert.equal(typeof again.body.error, 'string');
    const zero = await upload(server.url, `/api/public/shares/${once.token}/files/0/upload`, { bytes: Buffer.from('x') });
    assert.equal(zero.status, 404);

    const replaceable = await share({ shareable_type: 'file', shareable_id: slot, can_upload: true, allow_overwrite: true });
    const replaced = await upload(server.url, `/api/public/shares/${replaceable.token}/files/${slot}/upload`, { bytes: Buffer.from('second'), filename: 'p2.jpg' });
    assert.equal(replaced.status, 201);
    const dl = await fetch(`${server.url}/api/public/shares/${replaceable.token}/files/${slot}/download`);
    assert.equal(await dl.text(), 'second');

    const tooBig = await upload(server.url, `/api/public/shares/${replaceable.token}/files/${slot}/upload`, { bytes: Buffer.alloc(20 * 1024 * 1024 + 1) });
    assert.equal(tooBig.status, 413);
  });

  test('blind mode hides the documents and refuses downloads, but takes deposits', async () => {
    const s = await share({ shareable_type: 'binder', shareable_id: ws.binder, can_upload: true, dropbox_mode: true });
    const read = await pub(s.token);
    assert.equal(read.body.share.dropbox_mode, true);
    assert.deepEqual(read.body.entity.files, [], 'no record, not even an id');
    assert.ok(read.body.entity.file_count >= 1);
    const open = await pub((await share({ shareable_type: 'binder', shareable_id: ws.binder })).token);
    assert.equal(open.body.entity.files.length, read.body.entity.file_count);
    const folderShare = await share({ shareable_type: 'folder', shareable_id: ws.folder, can_upload: true, dropbox_mode: true });
    const inFolder = (await pub(folderShare.token)).body.entity.items.find((i) => i.item_type === 'binder' && i.item.id === ws.binder);
    assert.deepEqual([inFolder.item.files, inFolder.item.file_count], [[], read.body.entity.file_count]);
    const dl = await fetch(`${server.url}/api/public/shares/${s.token}/files/${ws.binderDoc}/download`);
    assert.equal(dl.status, 403);
    const dep = await upload(server.url, `/api/public/shares/${s.token}/files/0/upload`, { bytes: Buffer.from('blind'), filename: 'blind.txt' });
    assert.equal(dep.status, 201);
    const after = await pub(s.token);
    assert.equal(after.body.entity.file_count, read.body.entity.file_count + 1);
  });
});

describe('shares of a suspended owner, and the administrator\'s view of every share', () => {
  test('a suspended owner\'s links answer nothing until the account is reactivated', async () => {
    const owner = await signUp(call, { name: 'Sam' });
    const s = await share({ shareable_type: 'binder', shareable_id: ws.binder, can_upload: true }, owner);
    const kept = await share({ shareable_type: 'note', shareable_id: ws.note });
    const paths = [
      ['GET', ''],
      ['POST', '/verify'],
      ['GET', `/files/${ws.binderDoc}/download`],
      ['POST', '/print'],
    ];
    const setStatus = async (status) => {
      const res = await call('PUT', `/api/admin/users/${owner.user.id}`, { token: admin.token, body: { status } });
      assert.equal(res.status, 200);
    };
    await setStatus('suspended');
    for (const [method, path] of paths) {
      const res = await pub(s.token, path, { method, body: method === 'POST' ? { password: 'whatever 1' } : undefined });
      assert.equal(res.status, 404, `${method} ${path}`);
      assert.equal(res.body.error, 'Share link not found or expired');
    }
    const deposit = await upload(server.url, `/api/public/shares/${s.token}/files/0/upload`, { bytes: Buffer.from('x'), filename: 'x.txt' });
    assert.equal(deposit.status, 404);
    assert.equal((await pub(kept.token)).status, 200, 'other owners\' links keep working');

    await setStatus('active');
    assert.equal((await pub(s.token)).status, 200);
  });

  test('admins list every share with its owner and revoke any; others may not list them', async () => {
    const mine = await share({ shareable_type: 'task', shareable_id: ws.task });
    const res = await call('GET', '/api/admin/shares', { token: admin.token });
    assert.equal(res.status, 200);
    const listed = res.body.find((x) => x.id === mine.id);
    assert.deepEqual(listed.owner, { id: member.user.id, name: 'Mia', email: member.email, status: 'active' });
    assert.ok(res.body.length >= 2);
    assert.equal(listed.password_hash, null);
    for (const who of [member, guest]) {
      assert.equal((await call('GET', '/api/admin/shares', { token: who.token })).status, 403);
    }
    assert.equal((await call('GET', '/api/admin/shares')).status, 401);
    assert.equal((await call('DELETE', `/api/shares/${mine.id}`, { token: admin.token })).status, 200);
    assert.equal((await pub(mine.token)).status, 404);
    assert.ok(!(await call('GET', '/api/admin/shares', { token: admin.token })).body.some((x) => x.id === mine.id));
  });
});

describe('deleting a shared file or binder', () => {
  test('removes its shares, and those of the binder\'s documents', async () => {
    const file = (await call('POST', `/api/folders/${ws.elsewhere}/files`, { token: member.token, body: { title: 'Gone soon' } })).body.file;
    const binder = (await call('POST', `/api/folders/${ws.elsewhere}/binders`, { token: member.token, body: { title: 'Gone binder' } })).body.binder;
    const doc = (await upload(server.url, `/api/binders/${binder.id}/upload`, { token: member.token, bytes: Buffer.from('d'), filename: 'd.txt' })).body.file;
    const shares = [
      await share({ shareable_type: 'file', shareable_id: file.id }),
      await share({ shareable_type: 'binder', shareable_id: binder.id }),
      await share({ shareable_type: 'file', shareable_id: doc.id }),
    ];
    const kept = await share({ shareable_type: 'note', shareable_id: ws.note });
    assert.equal((await call('DELETE', `/api/files/${file.id}`, { token: member.token })).status, 200);
    assert.equal((await call('DELETE', `/api/binders/${binder.id}`, { token: member.token })).status, 200);
    const ids = shares.map((s) => s.id).join(',');
    assert.equal(sql(server, `SELECT count(*) FROM shares WHERE id IN (${ids})`), '0');
    assert.equal(sql(server, `SELECT count(*) FROM shares WHERE id = ${kept.id}`), '1');
  });
});
