// Notes and the trash over HTTP: moving to the trash, restoring with what went along, emptying for good.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startWorkspace } from './support/workspace.mjs';

let w;
before(async () => { w = await startWorkspace(); });
after(() => w?.server.stop());

const trashIds = async (kind) => (await w.expect(200, 'GET', `/api/${kind}/trash`, { as: w.guest })).map((e) => e.id);

describe('notes', () => {
  test('create, read with its folder, change, move; refusals', async () => {
    const f = await w.folder('Notes');
    const g = await w.folder('Notes archive');
    const { note } = await w.expect(201, 'POST', `/api/folders/${f.id}/notes`, { body: { title: ' Minutes ', description: ' ' } });
    assert.equal(note.title, 'Minutes');
    assert.equal(note.description, null);
    const read = await w.expect(200, 'GET', `/api/notes/${note.id}`, { as: w.guest });
    assert.deepEqual(read.folder_item, { folder_id: f.id, folder: { id: f.id, title: 'Notes' } });
    assert.ok(read.updated_at);

    const content = '  # Title\n\nline  ';
    const saved = (await w.expect(200, 'PUT', `/api/notes/${note.id}`, {
      body: { title: 'Minutes 1', content, description: 'weekly', custom_fields: { k2: 'v', k1: 'w' } },
    })).note;
    assert.equal(saved.content, content, 'content is kept as edited');
    assert.deepEqual(Object.keys(saved.custom_fields), ['k2', 'k1']);
    const titleOnly = (await w.expect(200, 'PUT', `/api/notes/${note.id}`, { body: { title: 'Minutes 2' } })).note;
    assert.equal(titleOnly.content, content);

    const moved = (await w.expect(200, 'POST', `/api/notes/${note.id}/move`, { body: { folder_id: g.id } })).note;
    assert.equal(moved.folder_item.folder_id, g.id);
    const refusals = [
      ['POST', `/api/folders/${f.id}/notes`, { title: '' }, 400],
      ['POST', '/api/folders/999999/notes', { title: 'x' }, 404],
      ['PUT', `/api/notes/${note.id}`, { custom_fields: [] }, 400],
      ['POST', `/api/notes/${note.id}/move`, { folder_id: 999999 }, 422],
      ['GET', '/api/notes/999999', undefined, 404],
    ];
    for (const [method, path, body, status] of refusals) await w.expect(status, method, path, { body });
    await w.expect(403, 'PUT', `/api/notes/${note.id}`, { as: w.guest, body: { title: 'no' } });
    assert.equal((await w.expect(200, 'GET', `/api/notes/${note.id}`)).title, 'Minutes 2');
  });
});

describe('trash', () => {
  test('a folder goes with its subfolders and content, and comes back with them', async () => {
    const top = await w.folder('Project');
    const sub = await w.folder('Specs', { parent_id: top.id });
    const deeper = await w.folder('Drafts', { parent_id: sub.id });
    const note = (await w.expect(201, 'POST', `/api/folders/${deeper.id}/notes`, { body: { title: 'Draft 1' } })).note;
    const list = (await w.expect(201, 'POST', `/api/folders/${sub.id}/task-lists`, { body: { title: 'Todo' } })).task_list;
    const inList = (await w.expect(201, 'POST', `/api/task-lists/${list.id}/tasks`, { body: { title: 'Write' } })).task;
    // trashed on its own before the folder: it stays in the tasks trash
    const early = (await w.expect(201, 'POST', `/api/folders/${sub.id}/tasks`, { body: { title: 'Early' } })).task;
    await w.expect(200, 'DELETE', `/api/tasks/${early.id}`);

    await w.expect(200, 'DELETE', `/api/folders/${top.id}`);
    for (const path of [`/api/folders/${sub.id}`, `/api/notes/${note.id}`, `/api/tasks/${inList.id}`, `/api/folders/${deeper.id}/items`]) {
      await w.expect(404, 'GET', path);
    }
    assert.ok(!(await w.expect(200, 'GET', '/api/folders')).some((f) => [top.id, sub.id, deeper.id].includes(f.id)));
    const folderTrash = await trashIds('folders');
    assert.ok(folderTrash.includes(top.id) && !folderTrash.includes(sub.id), 'only the folder trashed on its own is listed');
    assert.ok((await trashIds('tasks')).includes(early.id));
    assert.ok(!(await trashIds('notes')).includes(note.id));
    await w.expect(404, 'POST', `/api/folders/trash/restore/${sub.id}`);
    await w.expect(422, 'POST', `/api/tasks/trash/restore/${early.id}`); // its folder is still trashed

    const restored = await w.expect(200, 'POST', `/api/folders/trash/restore/${top.id}`);
    assert.equal(restored.folder.id, top.id);
    assert.equal((await w.expect(200, 'GET', `/api/folders/${deeper.id}`)).parent_id, sub.id);
    assert.equal((await w.expect(200, 'GET', `/api/notes/${note.id}`)).title, 'Draft 1');
    assert.deepEqual((await w.items(sub.id)).map((e) => e.details.title), ['Todo']);
    assert.ok((await trashIds('tasks')).includes(early.id), 'what was trashed before stays in the trash');
    await w.expect(200, 'POST', `/api/tasks/trash/restore/${early.id}`);
    assert.deepEqual((await w.items(sub.id)).map((e) => e.details.title), ['Todo', 'Early']);
  });

  test('a subfolder trashed on its own comes back as a root when its parent is trashed', async () => {
    const parent = await w.folder('Parent');
    const child = await w.folder('Child', { parent_id: parent.id });
    await w.expect(200, 'DELETE', `/api/folders/${child.id}`);
    await w.expect(200, 'DELETE', `/api/folders/${parent.id}`);
    const back = await w.expect(200, 'POST', `/api/folders/trash/restore/${child.id}`);
    assert.equal(back.folder.parent_id, null);
  });

  test('task lists, tasks and notes: restore in place, or 422 when the place is gone', async () => {
    const f = await w.folder('Places');
    const list = (await w.expect(201, 'POST', `/api/folders/${f.id}/task-lists`, { body: { title: 'L' } })).task_list;
    const [a, b] = (await w.expect(201, 'POST', `/api/task-lists/${list.id}/tasks`, { body: { titles: ['a', 'b'] } })).tasks;
    await w.expect(200, 'DELETE', `/api/tasks/${a.id}`);
    await w.expect(200, 'DELETE', `/api/task-lists/${list.id}`);
    assert.ok((await trashIds('task-lists')).includes(list.id));
    assert.ok(!(await trashIds('tasks')).includes(b.id), 'b went with the list');
    await w.expect(422, 'POST', `/api/tasks/trash/restore/${a.id}`);
    const back = await w.expect(200, 'POST', `/api/task-lists/trash/restore/${list.id}`);
    assert.deepEqual(back.task_list.tasks.map((t) => t.id), [b.id]);
    const restoredTask = await w.expect(200, 'POST', `/api/tasks/trash/restore/${a.id}`);
    assert.equal(restoredTask.task.task_list_id, list.id);
    assert.deepEqual((await w.items(f.id))[0].details.tasks.map((t) => t.id), [a.id, b.id], 'back in its old position');

    const note = (await w.expect(201, 'POST', `/api/folders/${f.id}/notes`, { body: { title: 'n' } })).note;
    await w.expect(200, 'DELETE', `/api/notes/${note.id}`);
    await w.expect(404, 'DELETE', `/api/notes/${note.id}`);
    await w.expect(200, 'DELETE', `/api/folders/${f.id}`);
    await w.expect(422, 'POST', `/api/notes/trash/restore/${note.id}`);
    await w.expect(403, 'POST', `/api/notes/trash/restore/${note.id}`, { as: w.guest });
    await w.expect(404, 'POST', '/api/notes/trash/restore/999999');
  });

  test('emptying removes records, their time and shares for good, and the stored documents after the commit', async () => {
    const f = await w.folder('Doomed');
    const keep = await w.folder('Kept');
    const task = (await w.expect(201, 'POST', `/api/folders/${f.id}/tasks`, { body: { title: 't' } })).task;
    const keptTask = (await w.expect(201, 'POST', `/api/folders/${keep.id}/tasks`, { body: { title: 'k' } })).task;
    const s = w.server;
    const stamp = "'2026-01-01T00:00:00Z'";
    // The stored document: in the database with PostgreSQL, in the data directory with SQLite.
    const blobDir = join(s.dataDir, 'blobs');
    if (s.database) {
      s.sql("INSERT INTO document_chunks (name, seq, data) VALUES ('d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0', 0, 'pdf')");
    } else {
      mkdirSync(blobDir, { recursive: true });
      writeFileSync(join(blobDir, 'd0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0'), 'pdf');
    }
    const fileId = Number(s.sql(`INSERT INTO files (title, file_path, filename, file_size, created_at, updated_at)
      VALUES ('Doc', 'd0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0', 'doc.pdf', 3, ${stamp}, ${stamp}) RETURNING id`));
    s.sql(`INSERT INTO folder_items (folder_id, item_type, item_id, position, created_at) VALUES (${f.id}, 'file', ${fileId}, 50, ${stamp})`);
    for (const id of [task.id, keptTask.id]) {
      s.sql(`INSERT INTO time_entries (user_id, trackable_type, trackable_id, start_time, end_time, duration, entry_date, created_at, updated_at)
        VALUES (NULL, 'task', ${id}, ${stamp}, ${stamp}, 60, '2026-01-01', ${stamp}, ${stamp})`);
    }
    s.sql(`INSERT INTO shares (token, user_id, shareable_type, shareable_id, created_at, updated_at)
      VALUES ('tok-doomed', ${w.member.user.id}, 'folder', ${f.id}, ${stamp}, ${stamp})`);

    await w.expect(200, 'DELETE', `/api/folders/${f.id}`);
    await w.expect(403, 'DELETE', '/api/folders/trash/empty', { as: w.guest });
    const res = await w.expect(200, 'DELETE', '/api/folders/trash/empty');
    assert.equal(res.success, true);
    assert.ok(res.purged >= 1);
    assert.deepEqual(await trashIds('folders'), []);
    const count = (q) => Number(s.sql(q));
    assert.equal(count(`SELECT COUNT(*) FROM tasks WHERE id = ${task.id}`), 0);
    assert.equal(count(`SELECT COUNT(*) FROM files WHERE id = ${fileId}`), 0);
    assert.equal(count(`SELECT COUNT(*) FROM time_entries WHERE trackable_id = ${task.id} AND trackable_type = 'task'`), 0);
    assert.equal(count(`SELECT COUNT(*) FROM time_entries WHERE trackable_id = ${keptTask.id} AND trackable_type = 'task'`), 1);
    assert.equal(count("SELECT COUNT(*) FROM shares WHERE token = 'tok-doomed'"), 0);
    assert.equal(count(`SELECT COUNT(*) FROM folder_items WHERE folder_id = ${f.id}`), 0);
    assert.equal(existsSync(join(blobDir, 'd0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0')), false);
    if (s.database) assert.equal(count('SELECT COUNT(*) FROM document_chunks'), 0);

    for (const kind of ['tasks', 'notes', 'task-lists']) {
      const emptied = await w.expect(200, 'DELETE', `/api/${kind}/trash/empty`);
      assert.equal(emptied.success, true);
      assert.deepEqual(await trashIds(kind), []);
    }
    assert.equal((await w.expect(200, 'GET', `/api/tasks/${keptTask.id}`)).title, 'k');
  });
});
