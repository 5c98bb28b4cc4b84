// Folders over HTTP: tree, details, default folder, item listing of every kind, reordering.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { startWorkspace } from './support/workspace.mjs';

let w;
before(async () => { w = await startWorkspace(); });
after(() => w?.server.stop());

describe('folders', () => {
  test('create, read, rename and save details; custom_fields keep their key order', async () => {
    const parent = await w.folder('Clients');
    const child = await w.folder('  Acme  ', { parent_id: parent.id, description: '  ' });
    assert.equal(child.title, 'Acme');
    assert.equal(child.parent_id, parent.id);
    assert.equal(child.description, null);
    assert.equal(child.is_default, false);
    assert.match(child.created_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$/);

    const renamed = await w.expect(200, 'PUT', `/api/folders/${child.id}`, { body: { title: 'Acme Srl' } });
    assert.equal(renamed.folder.title, 'Acme Srl');
    assert.equal(renamed.folder.parent_id, parent.id, 'a rename keeps the other fields');

    const fields = { zeta: '1', alpha: '2', mid: '3' };
    const saved = await w.expect(200, 'PUT', `/api/folders/${child.id}`, {
      body: { title: 'Acme', parent_id: null, description: 'Main client', custom_fields: fields, is_default: true },
    });
    assert.deepEqual(Object.keys(saved.folder.custom_fields), ['zeta', 'alpha', 'mid']);
    assert.equal(saved.folder.parent_id, null);
    assert.equal(saved.folder.is_default, true);
    const read = await w.expect(200, 'GET', `/api/folders/${child.id}`);
    assert.deepEqual(Object.keys(read.custom_fields), ['zeta', 'alpha', 'mid']);
    assert.ok(read.updated_at >= child.updated_at);

    const list = await w.expect(200, 'GET', '/api/folders');
    assert.ok(list.some((f) => f.id === parent.id) && list.some((f) => f.id === child.id));
  });

  test('one default folder per user; it is the user\'s own choice', async () => {
    const a = await w.folder('Default A');
    const b = await w.folder('Default B');
    await w.expect(200, 'POST', `/api/folders/${a.id}/default`);
    await w.expect(200, 'POST', `/api/folders/${b.id}/default`);
    const mine = await w.expect(200, 'GET', '/api/folders');
    assert.deepEqual(mine.filter((f) => f.is_default).map((f) => f.id), [b.id]);
    const admins = await w.expect(200, 'GET', '/api/folders', { as: w.admin });
    assert.ok(!admins.some((f) => f.id === b.id && f.is_default));
    const cleared = await w.expect(200, 'PUT', `/api/folders/${b.id}`, { body: { title: 'Default B', is_default: false } });
    assert.equal(cleared.folder.is_default, false);
  });

  test('bad requests are refused and change nothing', async () => {
    const top = await w.folder('Top');
    const mid = await w.folder('Mid', { parent_id: top.id });
    const low = await w.folder('Low', { parent_id: mid.id });
    const gone = await w.folder('Gone');
    await w.expect(200, 'DELETE', `/api/folders/${gone.id}`);
    const cases = [
      ['POST', '/api/folders', { title: '   ' }, 400],
      ['POST', '/api/folders', { title: 7 }, 400],
      ['POST', '/api/folders', { title: 'x', parent_id: 999999 }, 422],
      ['POST', '/api/folders', { title: 'x', parent_id: gone.id }, 422],
      ['POST', '/api/folders', { title: 'x', custom_fields: ['a'] }, 400],
      ['PUT', `/api/folders/${top.id}`, { title: 'Top', parent_id: top.id }, 422],
      ['PUT', `/api/folders/${top.id}`, { title: 'Top', parent_id: low.id }, 422],
      ['PUT', `/api/folders/${gone.id}`, { title: 'Back?' }, 404],
      ['PUT', '/api/folders/999999', { title: 'x' }, 404],
      ['GET', `/api/folders/${gone.id}`, undefined, 404],
      ['GET', '/api/folders/abc', undefined, 404],
      ['GET', `/api/folders/${gone.id}/items`, undefined, 404],
      ['POST', `/api/folders/${gone.id}/default`, undefined, 404],
    ];
    for (const [method, path, body, status] of cases) await w.expect(status, method, path, { body });
    const topNow = await w.expect(200, 'GET', `/api/folders/${top.id}`);
    assert.equal(topNow.parent_id, null);
  });

  test('guests read but every write is refused', async () => {
    const f = await w.folder('Guest view');
    await w.expect(200, 'GET', '/api/folders', { as: w.guest });
    await w.expect(200, 'GET', `/api/folders/${f.id}/items`, { as: w.guest });
    const writes = [
      ['POST', '/api/folders', { title: 'no' }],
      ['PUT', `/api/folders/${f.id}`, { title: 'no' }],
      ['DELETE', `/api/folders/${f.id}`],
      ['POST', `/api/folders/${f.id}/default`],
      ['POST', `/api/folders/${f.id}/items/reorder`, { items: [] }],
      ['POST', `/api/folders/${f.id}/tasks`, { title: 'no' }],
      ['POST', `/api/folders/${f.id}/task-lists`, { title: 'no' }],
      ['POST', `/api/folders/${f.id}/notes`, { title: 'no' }],
    ];
    for (const [method, path, body] of writes) {
      const res = await w.expect(403, method, path, { as: w.guest, body });
      assert.ok(res.error);
    }
    assert.equal((await w.expect(200, 'GET', `/api/folders/${f.id}`)).title, 'Guest view');
  });
});

describe('folder items', () => {
  test('lists every kind in order with its record under details and item', async () => {
    const f = await w.folder('Everything');
    const list = (await w.expect(201, 'POST', `/api/folders/${f.id}/task-lists`, { body: { title: 'Checklist' } })).task_list;
    const [first, second] = (await w.expect(201, 'POST', `/api/task-lists/${list.id}/tasks`, { body: { titles: ['One', 'Two'] } })).tasks;
    const loose = (await w.expect(201, 'POST', `/api/folders/${f.id}/tasks`, { body: { title: 'Loose' } })).task;
    const note = (await w.expect(201, 'POST', `/api/folders/${f.id}/notes`, { body: { title: 'Memo' } })).note;
    const s = w.server;
    const stamp = "'2026-01-01T00:00:00Z'";
    const fileId = Number(s.sql(`INSERT INTO files (title, file_path, filename, file_size, mime_type, created_at, updated_at)
      VALUES ('ID card', 'ab/cd.pdf', 'id.pdf', 1234, 'application/pdf', ${stamp}, ${stamp}) RETURNING id`));
    const binderId = Number(s.sql(`INSERT INTO binders (title, custom_fields, created_at, updated_at)
      VALUES ('Receipts', '{"b":"1","a":"2"}', ${stamp}, ${stamp}) RETURNING id`));
    s.sql(`INSERT INTO files (binder_id, title, filename, file_size, created_at, updated_at)
      VALUES (${binderId}, 'r1', 'r1.png', 10, ${stamp}, ${stamp})`);
    for (const [type, id, pos] of [['file', fileId, 100], ['binder', binderId, 101]]) {
      s.sql(`INSERT INTO folder_items (folder_id, item_type, item_id, position, created_at) VALUES (${f.id}, '${type}', ${id}, ${pos}, ${stamp})`);
    }
    s.sql(`INSERT INTO time_entries (user_id, trackable_type, trackable_id, start_time, end_time, duration, entry_date, created_at, updated_at)
      VALUES (NULL, 'task', ${second.id}, ${stamp}, ${stamp}, 90, '2026-01-01', ${stamp}, ${stamp})`);

    const entries = await w.items(f.id);
    assert.deepEqual(entries.map((e) => [e.item_type, e.item_id]),
      [['task_list', list.id], ['task', loose.id], ['note', note.id], ['file', fileId], ['binder', binderId]]);
    for (const e of entries) {
      assert.equal(e.folder_id, f.id);
      assert.deepEqual(e.details, e.item);
      assert.equal(e.details.id, e.item_id);
    }
    assert.deepEqual(entries[0].details.tasks.map((t) => [t.id, t.total_seconds_tracked]), [[first.id, 0], [second.id, 90]]);
    assert.equal(entries[1].details.total_seconds_tracked, 0);
    assert.equal(entries[3].details.file_size, 1234);
    assert.equal(entries[3].details.filename, 'id.pdf');
    assert.deepEqual(entries[4].details.files.map((d) => d.title), ['r1']);
    assert.deepEqual(Object.keys(entries[4].details.custom_fields), ['b', 'a']);

    await w.expect(200, 'DELETE', `/api/tasks/${first.id}`);
    await w.expect(200, 'DELETE', `/api/notes/${note.id}`);
    const after = await w.items(f.id);
    assert.deepEqual(after.map((e) => e.item_type), ['task_list', 'task', 'file', 'binder']);
    assert.deepEqual(after[0].details.tasks.map((t) => t.id), [second.id]);
  });

  test('a reorder naming a subset keeps every other entry in its place', async () => {
    const f = await w.folder('Order');
    const ids = [];
    for (const title of ['A', 'B', 'C', 'D', 'E']) {
      await w.expect(201, 'POST', `/api/folders/${f.id}/tasks`, { body: { title } });
    }
    await w.expect(201, 'POST', `/api/folders/${f.id}/notes`, { body: { title: 'N' } });
    for (const e of await w.items(f.id)) ids.push(e.id);
    const titles = async () => (await w.items(f.id)).map((e) => e.details.title).join('');
    assert.equal(await titles(), 'ABCDEN');
    const byTitle = Object.fromEntries((await w.items(f.id)).map((e) => [e.details.title, e.id]));

    // B and D swap; A, C, E and the note stay where they were.
    await w.expect(200, 'POST', `/api/folders/${f.id}/items/reorder`, { body: { items: [byTitle.D, byTitle.B] } });
    assert.equal(await titles(), 'ADCBEN');
    await w.expect(200, 'POST', `/api/folders/${f.id}/items/reorder`, { body: { items: [byTitle.E, byTitle.A, byTitle.D, byTitle.C, byTitle.B] } });
    assert.equal(await titles(), 'EADCBN');

    const other = await w.folder('Elsewhere');
    await w.expect(201, 'POST', `/api/folders/${other.id}/tasks`, { body: { title: 'X' } });
    const foreign = (await w.items(other.id))[0].id;
    const refused = [
      [[byTitle.A, byTitle.A], 422],
      [[byTitle.A, 999999], 422],
      [[byTitle.A, foreign], 422],
      [['x'], 400],
    ];
    for (const [items, status] of refused) {
      await w.expect(status, 'POST', `/api/folders/${f.id}/items/reorder`, { body: { items } });
    }
    await w.expect(400, 'POST', `/api/folders/${f.id}/items/reorder`, { body: {} });
    assert.equal(await titles(), 'EADCBN', 'refused requests change nothing');
  });
});
