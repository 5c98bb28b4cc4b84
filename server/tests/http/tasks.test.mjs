// Tasks and task lists over HTTP: the three creation bodies, changes, moves, conversion, order.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { startWorkspace } from './support/workspace.mjs';

let w;
before(async () => { w = await startWorkspace(); });
after(() => w?.server.stop());

const createTasks = (folderId, body, status = 201) => w.expect(status, 'POST', `/api/folders/${folderId}/tasks`, { body });
const newList = async (folderId, title = 'List') =>
  (await w.expect(201, 'POST', `/api/folders/${folderId}/task-lists`, { body: { title } })).task_list;

describe('creating tasks in a folder', () => {
  test('the three bodies: one task, titles, wizard rows; a list title creates the list', async () => {
    const f = await w.folder('Create');
    const one = await createTasks(f.id, {
      title: ' Call Acme ', description: 'About the invoice', planned_date: '2026-03-02', due_date: '2026-03-05',
      estimated_minutes: 45, assigned_to: w.member.user.id, priority_id: 'high', tags: [{ name: 'sales', color: '#f00' }, 'q1'],
      custom_fields: { ref: 'A-1', cost: '10' },
    });
    assert.equal(one.task.title, 'Call Acme');
    assert.equal(one.task.assignee.id, w.member.user.id);
    assert.deepEqual(one.task.tags, [{ name: 'sales', color: '#f00' }, 'q1']);
    assert.deepEqual(Object.keys(one.task.custom_fields), ['ref', 'cost']);
    assert.equal(one.task.completed, false);
    assert.equal(one.task.task_list_id, null);

    const cases = [
      { body: { titles: ['a', '  ', 'b'], task_list_title: null }, titles: ['a', 'b'], list: null },
      { body: { titles: ['c', 'd'], task_list_title: '  ' }, titles: ['c', 'd'], list: null },
      { body: { titles: ['e', 'f'], task_list_title: 'Bulk Tasks' }, titles: ['e', 'f'], list: 'Bulk Tasks' },
      {
        body: { tasks: [{ title: 'g', estimated_minutes: 60, planned_date: '2026-03-02', due_date: null, assigned_to: w.admin.user.id },
          { title: ' ' }, { title: 'h', estimated_minutes: 0 }], task_list_title: 'Wizard' },
        titles: ['g', 'h'], list: 'Wizard',
      },
      { body: { tasks: [{ title: 'i' }], task_list_title: null }, titles: ['i'], list: null },
    ];
    for (const c of cases) {
      const res = await createTasks(f.id, c.body);
      assert.deepEqual(res.tasks.map((t) => t.title), c.titles);
      assert.equal(res.task_list?.title ?? null, c.list);
      if (c.list) {
        assert.deepEqual(res.task_list.tasks.map((t) => t.id), res.tasks.map((t) => t.id));
        assert.ok(res.tasks.every((t) => t.task_list_id === res.task_list.id));
      }
    }
    const entries = await w.items(f.id);
    assert.deepEqual(entries.map((e) => e.details.title), ['Call Acme', 'a', 'b', 'c', 'd', 'Bulk Tasks', 'Wizard', 'i']);
    const wizard = entries.find((e) => e.details.title === 'Wizard').details;
    assert.equal(wizard.tasks[0].planned_date, '2026-03-02');
    assert.equal(wizard.tasks[0].estimated_minutes, 60);
  });

  test('refusals create nothing', async () => {
    const f = await w.folder('Refusals');
    const gone = await w.folder('Gone');
    await w.expect(200, 'DELETE', `/api/folders/${gone.id}`);
    const cases = [
      [f.id, {}, 400],
      [f.id, { title: '  ' }, 400],
      [f.id, { title: 'x', due_date: '2026-02-30' }, 400],
      [f.id, { title: 'x', estimated_minutes: -5 }, 400],
      [f.id, { title: 'x', assigned_to: 999999 }, 422],
      [f.id, { title: 'x', tags: 'urgent' }, 400],
      [f.id, { title: 'x', custom_fields: 'a=b' }, 400],
      [f.id, { titles: [' ', ''], task_list_title: 'Empty' }, 400],
      [f.id, { titles: 'abc' }, 400],
      [f.id, { tasks: [{ title: 'ok' }, { title: 'bad', assigned_to: 999999 }], task_list_title: 'Half' }, 422],
      [gone.id, { title: 'x' }, 404],
      [999999, { titles: ['x'] }, 404],
    ];
    for (const [folderId, body, status] of cases) await createTasks(folderId, body, status);
    assert.deepEqual(await w.items(f.id), []);
  });
});

describe('changing tasks', () => {
  test('completion alone stamps and clears completed_at; details keep what is not sent', async () => {
    const f = await w.folder('Changes');
    const { task } = await createTasks(f.id, { title: 'Write report', priority_id: 'low', custom_fields: { b: '1', a: '2' } });
    const done = (await w.expect(200, 'PUT', `/api/tasks/${task.id}`, { body: { completed: true } })).task;
    assert.equal(done.completed, true);
    assert.match(done.completed_at, /^\d{4}-\d\d-\d\dT/);
    assert.equal(done.title, 'Write report');
    assert.equal(done.priority_id, 'low');
    const undone = (await w.expect(200, 'PUT', `/api/tasks/${task.id}`, { body: { completed: false } })).task;
    assert.equal(undone.completed_at, null);

    const edited = (await w.expect(200, 'PUT', `/api/tasks/${task.id}`, {
      body: { title: 'Write the report', description: null, planned_date: null, due_date: '2026-04-01', estimated_minutes: 30,
        assigned_to: null, custom_fields: { z: '1', y: '2' }, priority_id: null, tags: [] },
    })).task;
    assert.equal(edited.title, 'Write the report');
    assert.equal(edited.due_date, '2026-04-01');
    assert.deepEqual(Object.keys(edited.custom_fields), ['z', 'y']);
    assert.equal(edited.completed, false);

    await w.expect(400, 'PUT', `/api/tasks/${task.id}`, { body: { completed: 'yes' } });
    await w.expect(400, 'PUT', `/api/tasks/${task.id}`, { body: { title: '' } });
    await w.expect(422, 'PUT', `/api/tasks/${task.id}`, { body: { assigned_to: 424242 } });
    assert.equal((await w.expect(200, 'GET', `/api/tasks/${task.id}`)).title, 'Write the report');
  });

  test('detail and all-tasks carry the place of the task', async () => {
    const f = await w.folder('Places');
    const list = await newList(f.id, 'Onboarding');
    const inList = (await w.expect(201, 'POST', `/api/task-lists/${list.id}/tasks`, { body: { title: 'Kick-off' } })).task;
    const loose = (await createTasks(f.id, { title: 'Invoice' })).task;
    w.server.sql(`INSERT INTO time_entries (user_id, trackable_type, trackable_id, start_time, end_time, duration, entry_date, description, created_at, updated_at)
      VALUES (${w.member.user.id}, 'task', ${loose.id}, '2026-01-01T09:00:00Z', '2026-01-01T10:00:00Z', 3600, '2026-01-01', 'work', '2026-01-01T10:00:00Z', '2026-01-01T10:00:00Z')`);

    const looseDetail = await w.expect(200, 'GET', `/api/tasks/${loose.id}`);
    assert.deepEqual(looseDetail.folder_item, { folder_id: f.id, folder: { id: f.id, title: 'Places' } });
    assert.equal(looseDetail.task_list, null);
    assert.equal(looseDetail.total_seconds_tracked, 3600);
    assert.deepEqual(looseDetail.time_entries.map((e) => [e.duration, e.user_name, e.description]), [[3600, 'Bob', 'work']]);
    const listDetail = await w.expect(200, 'GET', `/api/tasks/${inList.id}`);
    assert.equal(listDetail.folder_item, null);
    assert.equal(listDetail.task_list.id, list.id);
    assert.equal(listDetail.task_list.folder_item.folder.title, 'Places');

    const all = await w.expect(200, 'GET', '/api/tasks', { as: w.guest });
    const byId = Object.fromEntries(all.map((t) => [t.id, t]));
    assert.deepEqual(byId[loose.id].folder, { id: f.id, title: 'Places' });
    assert.equal(byId[loose.id].task_list_title, null);
    assert.deepEqual(byId[inList.id].folder, { id: f.id, title: 'Places' });
    assert.equal(byId[inList.id].task_list_title, 'Onboarding');

    await w.expect(200, 'DELETE', `/api/task-lists/${list.id}`);
    await w.expect(404, 'GET', `/api/tasks/${inList.id}`);
    assert.ok(!(await w.expect(200, 'GET', '/api/tasks')).some((t) => t.id === inList.id));
  });

  test('all tasks shows each record field for field as the folder shows it', async () => {
    const f = await w.folder('Fields');
    const full = (await createTasks(f.id, {
      title: 'Quote "A" \\ line\nbreak', description: 'Déjà vu ✓', planned_date: '2026-03-02', due_date: '2026-03-05',
      estimated_minutes: 90, assigned_to: w.member.user.id, priority_id: 'high', tags: [{ name: 'x', color: '#0f0' }, 'y'],
      custom_fields: { ref: 'R-1' },
    })).task;
    await w.expect(200, 'PUT', `/api/tasks/${full.id}`, { body: { completed: true } });
    const bare = (await createTasks(f.id, { title: 'Bare' })).task;
    w.server.sql(`INSERT INTO time_entries (user_id, trackable_type, trackable_id, start_time, end_time, duration, entry_date, description, created_at, updated_at)
      VALUES (${w.member.user.id}, 'task', ${bare.id}, '2026-01-01T09:00:00Z', '2026-01-01T09:30:00Z', 1800, '2026-01-01', '', '2026-01-01T10:00:00Z', '2026-01-01T10:00:00Z')`);
    const list = await newList(f.id, 'Holder');
    const inList = (await w.expect(201, 'POST', `/api/task-lists/${list.id}/tasks`, { body: { title: 'Listed' } })).task;

    const all = Object.fromEntries((await w.expect(200, 'GET', '/api/tasks')).map((t) => [t.id, t]));
    const shown = {};
    for (const e of await w.items(f.id)) {
      if (e.item_type === 'task') shown[e.item_id] = e.details;
      if (e.item_type === 'task_list') for (const t of e.details.tasks) shown[t.id] = t;
    }
    for (const id of [full.id, bare.id, inList.id]) {
      const { folder, task_list_title: listTitle, ...record } = all[id];
      assert.deepEqual(record, shown[id], `task ${id}`);
      assert.deepEqual(folder, { id: f.id, title: 'Fields' });
      assert.equal(listTitle, id === inList.id ? 'Holder' : null);
    }
    assert.equal(all[full.id].assignee.id, w.member.user.id);
    assert.equal(all[full.id].completed, true);
    assert.equal(all[bare.id].total_seconds_tracked, 1800);
  });

  test('the big listings show every change at once, also one written outside the server', async () => {
    const f = await w.folder('Fresh');
    const task = (await createTasks(f.id, { title: 'First' })).task;
    const titles = async () => [
      (await w.expect(200, 'GET', '/api/tasks')).find((t) => t.id === task.id)?.title,
      (await w.items(f.id)).find((e) => e.item_id === task.id)?.details.title,
    ];
    assert.deepEqual(await titles(), ['First', 'First']);
    assert.deepEqual(await titles(), ['First', 'First']);  // asked again with nothing changed
    await w.expect(200, 'PUT', `/api/tasks/${task.id}`, { body: { title: 'Second' } });
    assert.deepEqual(await titles(), ['Second', 'Second']);
    w.server.sql(`UPDATE tasks SET title = 'Third' WHERE id = ${task.id}`);
    assert.deepEqual(await titles(), ['Third', 'Third']);
    await w.expect(200, 'DELETE', `/api/tasks/${task.id}`);
    assert.deepEqual(await titles(), [undefined, undefined]);
  });
});

describe('task lists, moves and order', () => {
  test('list endpoints: rename, add one or several, reorder a subset, move to another folder', async () => {
    const f = await w.folder('Lists');
    const other = await w.folder('Other lists');
    const list = await newList(f.id, 'Groceries');
    const renamed = (await w.expect(200, 'PUT', `/api/task-lists/${list.id}`, { body: { title: 'Shopping', description: 'weekly' } })).task_list;
    assert.equal(renamed.title, 'Shopping');
    assert.equal(renamed.description, 'weekly');
    await w.expect(201, 'POST', `/api/task-lists/${list.id}/tasks`, { body: { titles: ['A', 'B', ' ', 'C'] } });
    await w.expect(201, 'POST', `/api/task-lists/${list.id}/tasks`, { body: { title: 'D' } });
    await w.expect(400, 'POST', `/api/task-lists/${list.id}/tasks`, { body: { titles: [' '] } });
    const order = async () => (await w.items(f.id))[0].details.tasks.map((t) => t.title).join('');
    assert.equal(await order(), 'ABCD');
    const ids = Object.fromEntries((await w.items(f.id))[0].details.tasks.map((t) => [t.title, t.id]));

    await w.expect(200, 'POST', `/api/task-lists/${list.id}/tasks/reorder`, { body: { tasks: [ids.C, ids.A] } });
    assert.equal(await order(), 'CBAD');
    const elsewhere = await newList(other.id, 'Foreign');
    const foreignTask = (await w.expect(201, 'POST', `/api/task-lists/${elsewhere.id}/tasks`, { body: { title: 'F' } })).task;
    for (const tasks of [[ids.A, ids.A], [ids.A, foreignTask.id], [999999]]) {
      await w.expect(422, 'POST', `/api/task-lists/${list.id}/tasks/reorder`, { body: { tasks } });
    }
    assert.equal(await order(), 'CBAD');

    const moved = (await w.expect(200, 'POST', `/api/task-lists/${list.id}/move`, { body: { folder_id: other.id } })).task_list;
    assert.equal(moved.tasks.length, 4);
    assert.deepEqual((await w.items(other.id)).map((e) => e.details.title), ['Foreign', 'Shopping']);
    assert.deepEqual(await w.items(f.id), []);
    await w.expect(422, 'POST', `/api/task-lists/${list.id}/move`, { body: { folder_id: 999999 } });
    await w.expect(400, 'POST', `/api/task-lists/${list.id}/move`, { body: {} });
  });

  test('task moves: into a list, back into a folder, and the refusals', async () => {
    const f = await w.folder('Moves');
    const g = await w.folder('Moves target');
    const listF = await newList(f.id, 'In F');
    const listG = await newList(g.id, 'In G');
    const task = (await createTasks(f.id, { title: 'Wanderer' })).task;

    const cases = [
      [{ task_list_id: listF.id }, 200, { list: listF.id }],
      [{ folder_id: g.id, task_list_id: null }, 200, { folder: g.id }],
      [{ folder_id: f.id, task_list_id: listG.id }, 422, null], // a list of another folder, the folder not following
      [{ folder_id: g.id, task_list_id: listG.id }, 200, { list: listG.id }],
      [{ task_list_id: 999999 }, 422, null],
      [{ folder_id: 999999 }, 422, null],
      [{}, 400, null],
      [{ task_list_id: listF.id }, 200, { list: listF.id }],
    ];
    for (const [body, status, where] of cases) {
      await w.expect(status, 'POST', `/api/tasks/${task.id}/move`, { body });
      const detail = await w.expect(200, 'GET', `/api/tasks/${task.id}`);
      if (where?.list) {
        assert.equal(detail.task_list_id, where.list);
        assert.equal(detail.folder_item, null);
      } else if (where?.folder) {
        assert.equal(detail.task_list_id, null);
        assert.equal(detail.folder_item.folder_id, where.folder);
      }
    }
    const inF = (await w.items(f.id)).find((e) => e.item_type === 'task_list').details.tasks;
    assert.deepEqual(inF.map((t) => t.id), [task.id], 'the task ends at the end of the list, once');
    assert.ok(!(await w.items(g.id)).some((e) => e.item_type === 'task'));
  });

  test('convert-to-list puts the new list in the task\'s slot', async () => {
    const f = await w.folder('Convert');
    await createTasks(f.id, { title: 'Before' });
    const { task } = await createTasks(f.id, { title: 'Plan trip', description: 'June' });
    await createTasks(f.id, { title: 'After' });
    const slot = (await w.items(f.id))[1].id;
    const { task_list: list } = await w.expect(200, 'POST', `/api/tasks/${task.id}/convert-to-list`);
    assert.equal(list.title, 'Plan trip');
    assert.equal(list.description, 'June');
    assert.deepEqual(list.tasks.map((t) => t.id), [task.id]);
    const entries = await w.items(f.id);
    assert.deepEqual(entries.map((e) => [e.item_type, e.details.title]), [['task', 'Before'], ['task_list', 'Plan trip'], ['task', 'After']]);
    assert.equal(entries[1].id, slot);
    await w.expect(422, 'POST', `/api/tasks/${task.id}/convert-to-list`);
  });
});
