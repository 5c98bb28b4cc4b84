// Timers, time entries, daily and folder summaries over HTTP against a real server whose time
// zone is Europe/Rome (UTC+1 in winter), so that zone-less times are visibly read in it.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, apiClient, signUp } from './support/server.mjs';
import { makeFolder, makeTask, makeTaskList, setRole } from './support/fixtures.mjs';

let server;
let call;
let admin;
let member;
let guest;
let ws; // workspace fixture ids

before(async () => {
  server = await startServer({ args: ['--time-zone', 'Europe/Rome'] });
  call = apiClient(server.url);
  admin = await signUp(call, { name: 'Ada' });
  member = await signUp(call, { name: 'Bob' });
  guest = await signUp(call, { name: 'Gus' });
  setRole(server, guest.user.id, 'guest');
  const d = server;
  const clients = makeFolder(d, { title: 'Clients' });
  const acme = makeFolder(d, { title: 'Acme', parentId: clients });
  const onboarding = makeTaskList(d, { title: 'Onboarding', folderId: acme });
  ws = {
    clients,
    acme,
    listTask: makeTask(d, { title: 'Kick-off call', taskListId: onboarding, estimatedMinutes: 30 }),
    looseTask: makeTask(d, { title: 'Invoice', folderId: clients }),
    trashedTask: makeTask(d, { title: 'Gone', folderId: clients, deleted: true }),
    other: makeFolder(d, { title: 'Other' }),
  };
});
after(() => server?.stop());

const start = (who, trackable_type, trackable_id, description = null) =>
  call('POST', '/api/timers/start', { token: who.token, body: { trackable_type, trackable_id, description } });
const log = (who, body) => call('POST', '/api/time-entries', { token: who.token, body });

describe('timers', () => {
  test('start answers the running timer; a second start returns it instead of a duplicate', async () => {
    const first = await start(member, 'task', ws.listTask, 'prep');
    assert.equal(first.status, 201);
    const again = await start(member, 'task', ws.listTask);
    assert.equal(again.status, 200);
    assert.equal(again.body.timer.id, first.body.timer.id);
    const folder = await start(member, 'folder', ws.acme);
    assert.equal(folder.status, 201);

    const active = await call('GET', '/api/active-timers', { token: member.token });
    assert.equal(active.status, 200);
    assert.deepEqual(active.body.map((t) => [t.trackable_type, t.trackable_id]), [['task', ws.listTask], ['folder', ws.acme]]);
    const [task, folderTimer] = active.body;
    assert.equal(task.title, 'Kick-off call');
    assert.equal(task.container_path, 'Clients / Acme > Onboarding');
    assert.equal(task.completed_duration, 0);
    assert.equal(task.estimated_minutes, 30);
    assert.equal(task.description, 'prep');
    assert.match(task.start_time, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+0[12]:00$/);
    assert.equal(folderTimer.title, 'Acme');
    assert.equal(folderTimer.container_path, 'Clients');

    // Timers are each user's own.
    const theirs = await call('GET', '/api/active-timers', { token: admin.token });
    assert.deepEqual(theirs.body, []);
    const foreignStop = await call('POST', `/api/timers/${task.id}/stop`, { token: admin.token, body: {} });
    assert.equal(foreignStop.status, 404);

    const stopped = await call('POST', `/api/timers/${task.id}/stop`, { token: member.token, body: { description: 'agenda done' } });
    assert.equal(stopped.status, 200);
    assert.equal(stopped.body.time_entry.description, 'agenda done');
    assert.equal(stopped.body.time_entry.trackable_id, ws.listTask);
    assert.ok(Number.isInteger(stopped.body.time_entry.duration) && stopped.body.time_entry.duration >= 0);
    const left = await call('GET', '/api/active-timers', { token: member.token });
    assert.deepEqual(left.body.map((t) => t.id), [folderTimer.id]);
    const twice = await call('POST', `/api/timers/${task.id}/stop`, { token: member.token, body: {} });
    assert.equal(twice.status, 404);
    await call('POST', `/api/timers/${folderTimer.id}/stop`, { token: member.token });
  });

  test('guests track their own time', async () => {
    const started = await start(guest, 'task', ws.looseTask);
    assert.equal(started.status, 201);
    const stopped = await call('POST', `/api/timers/${started.body.timer.id}/stop`, { token: guest.token, body: { description: '' } });
    assert.equal(stopped.status, 200);
    assert.equal(stopped.body.time_entry.description, null);
  });

  const refusals = [
    ['a trashed task', { trackable_type: 'task', trackable_id: 'trashedTask' }, 422],
    ['an unknown folder', { trackable_type: 'folder', trackable_id: 999999 }, 422],
    ['an unknown kind', { trackable_type: 'note', trackable_id: 1 }, 400],
    ['a missing id', { trackable_type: 'task' }, 400],
    ['an id of the wrong type', { trackable_type: 'task', trackable_id: 'x1' }, 400],
  ];
  for (const [what, body, status] of refusals) {
    test(`refuses a start on ${what}`, async () => {
      const id = ws[body.trackable_id] ?? body.trackable_id;
      const res = await call('POST', '/api/timers/start', { token: member.token, body: { ...body, trackable_id: id } });
      assert.equal(res.status, status);
      assert.equal(typeof res.body.error, 'string');
    });
  }

  test('a timer started without a session is refused', async () => {
    const res = await call('POST', '/api/timers/start', { body: { trackable_type: 'task', trackable_id: ws.looseTask } });
    assert.equal(res.status, 401);
  });
});

describe('time entries', () => {
  test('zone-less manual logs are read in the server zone and land on its calendar day', async () => {
    const res = await log(member, {
      trackable_type: 'task', trackable_id: ws.looseTask, start_time: '2026-03-11T00:30', end_time: '2026-03-11T02:00', description: '  night shift ',
    });
    assert.equal(res.status, 201);
    const entry = res.body.time_entry;
    assert.equal(entry.start_time, '2026-03-11T00:30:00+01:00');
    assert.equal(entry.end_time, '2026-03-11T02:00:00+01:00');
    assert.equal(entry.duration, 5400);
    assert.equal(entry.description, 'night shift');
    const withZone = await log(member, {
      trackable_type: 'folder', trackable_id: ws.acme, start_time: '2026-03-10T08:00:00Z', end_time: '2026-03-10T08:20:30Z',
    });
    assert.equal(withZone.status, 201);
    assert.equal(withZone.body.time_entry.duration, 1230);

    const summary = await call('GET', '/api/time-entries/daily-summary', { token: member.token });
    assert.equal(summary.status, 200);
    assert.equal(summary.body['2026-03-11'], 5400); // 23:30 UTC on the 10th
    assert.equal(summary.body['2026-03-10'], 1230);
    const others = await call('GET', '/api/time-entries/daily-summary', { token: admin.token });
    assert.equal(others.body['2026-03-11'], undefined);

    // The task's time so far, by everyone, shows as the running timer's completed duration.
    const fresh = makeTask(server, { title: 'Fresh', folderId: ws.clients });
    await log(guest, { trackable_type: 'task', trackable_id: fresh, start_time: '2026-03-01T10:00', end_time: '2026-03-01T10:01' });
    await log(member, { trackable_type: 'task', trackable_id: fresh, start_time: '2026-03-02T10:00', end_time: '2026-03-02T10:02' });
    const timer = await start(member, 'task', fresh);
    assert.equal(timer.body.timer.completed_duration, 180);
    const task = await call('GET', `/api/tasks/${fresh}`, { token: member.token });
    assert.equal(task.body.total_seconds_tracked, 180);
    await call('POST', `/api/timers/${timer.body.timer.id}/stop`, { token: member.token });
  });

  const bad = [
    ['an end before its start', { start_time: '2026-03-10T10:00', end_time: '2026-03-10T09:00' }, 400, 'The end time must be after the start time'],
    ['an end equal to its start', { start_time: '2026-03-10T10:00', end_time: '2026-03-10T10:00' }, 400, 'The end time must be after the start time'],
    ['a start that is no time', { start_time: 'yesterday', end_time: '2026-03-10T09:00' }, 400, "Field 'start_time' must be a date and time"],
    ['a missing end', { start_time: '2026-03-10T10:00' }, 400, "Field 'end_time' is required"],
    ['a trashed task', { trackable_id: 'trashedTask', start_time: '2026-03-10T09:00', end_time: '2026-03-10T10:00' }, 422, null],
  ];
  for (const [what, fields, status, error] of bad) {
    test(`refuses a manual log with ${what} and records nothing`, async () => {
      const before = await call('GET', '/api/time-entries/daily-summary', { token: member.token });
      const body = { trackable_type: 'task', trackable_id: ws.looseTask, ...fields };
      body.trackable_id = ws[body.trackable_id] ?? body.trackable_id;
      const res = await log(member, body);
      assert.equal(res.status, status);
      if (error) assert.equal(res.body.error, error);
      const afterwards = await call('GET', '/api/time-entries/daily-summary', { token: member.token });
      assert.deepEqual(afterwards.body, before.body);
    });
  }

  test('people delete their own entries; only an admin deletes another user\'s', async () => {
    const body = { trackable_type: 'task', trackable_id: ws.looseTask, start_time: '2026-02-01T09:00', end_time: '2026-02-01T09:10' };
    const mine = (await log(guest, body)).body.time_entry;
    const theirs = (await log(member, body)).body.time_entry;
    assert.equal((await call('DELETE', `/api/time-entries/${theirs.id}`, { token: guest.token })).status, 403);
    assert.equal((await call('DELETE', `/api/time-entries/${mine.id}`, { token: guest.token })).status, 200);
    assert.equal((await call('DELETE', `/api/time-entries/${mine.id}`, { token: guest.token })).status, 404);
    assert.equal((await call('DELETE', `/api/time-entries/${theirs.id}`, { token: admin.token })).status, 200);
    assert.equal((await call('DELETE', '/api/time-entries/abc', { token: admin.token })).status, 404);
  });
});

describe('folder time summary', () => {
  test('covers the folder, its subfolders and their tasks, by every user, newest first', async () => {
    const d = server;
    const root = makeFolder(d, { title: 'Budget' });
    const sub = makeFolder(d, { title: 'Phase 1', parentId: root });
    const list = makeTaskList(d, { title: 'Design', folderId: sub });
    const inList = makeTask(d, { title: 'Mockups', taskListId: list });
    const direct = makeTask(d, { title: 'Planning', folderId: root });
    const trashed = makeTask(d, { title: 'Dropped', folderId: root });
    const outside = makeTask(d, { title: 'Elsewhere', folderId: ws.other });
    const entry = (who, trackable_type, trackable_id, day, minutes) => log(who, {
      trackable_type, trackable_id, start_time: `2026-04-0${day}T09:00`, end_time: `2026-04-0${day}T09:${String(minutes).padStart(2, '0')}`,
    });
    await entry(member, 'task', inList, 1, 10);
    await entry(admin, 'task', direct, 2, 20);
    await entry(member, 'folder', sub, 3, 30);
    await entry(member, 'folder', root, 4, 5);
    await entry(member, 'task', trashed, 5, 40);
    await entry(member, 'task', outside, 6, 50);
    await entry(member, 'folder', ws.other, 7, 15);
    const { sql } = await import('./support/fixtures.mjs');
    sql(d, `UPDATE tasks SET deleted_at = '2026-04-10T00:00:00Z' WHERE id = ${trashed}`);

    const pack = await call('POST', `/api/folders/${root}/time-buckets`, { token: member.token, body: { hours_purchased: 2.5, notes: ' Invoice #7 ' } });
    assert.equal(pack.status, 201);
    assert.equal(pack.body.bucket.seconds_purchased, 9000);
    assert.equal(pack.body.bucket.notes, 'Invoice #7');

    const res = await call('GET', `/api/folders/${root}/time-summary`, { token: guest.token });
    assert.equal(res.status, 200);
    const s = res.body;
    assert.equal(s.total_purchased, 9000);
    assert.equal(s.total_consumed, (10 + 20 + 30 + 5) * 60);
    assert.equal(s.total_seconds_consumed, s.total_consumed);
    assert.equal(s.balance, 9000 - s.total_consumed);
    assert.deepEqual(s.entries.map((e) => [e.trackable_type, e.title, e.user_name, e.duration]), [
      ['folder', 'Budget', 'Bob', 300],
      ['folder', 'Phase 1', 'Bob', 1800],
      ['task', 'Planning', 'Ada', 1200],
      ['task', 'Mockups', 'Bob', 600],
    ]);
    assert.deepEqual(s.buckets.map((b) => b.seconds_purchased), [9000]);

    const subSummary = await call('GET', `/api/folders/${sub}/time-summary`, { token: member.token });
    assert.equal(subSummary.body.total_consumed, 2400);
    assert.equal(subSummary.body.total_purchased, 0);
    assert.equal(subSummary.body.balance, -2400);
  });

  test('hour packs need a writer and a positive number of hours; manual logs need a live folder', async () => {
    const cases = [
      [guest, { hours_purchased: 1 }, 403],
      [member, { hours_purchased: 0 }, 400],
      [member, { hours_purchased: -2 }, 400],
      [member, { hours_purchased: '3' }, 400],
      [member, {}, 400],
    ];
    for (const [who, body, status] of cases) {
      const res = await call('POST', `/api/folders/${ws.clients}/time-buckets`, { token: who.token, body });
      assert.equal(res.status, status, JSON.stringify(body));
    }
    assert.equal((await call('POST', '/api/folders/999999/time-buckets', { token: member.token, body: { hours_purchased: 1 } })).status, 404);
    const logged = await call('POST', `/api/folders/${ws.clients}/manual-log`, {
      token: guest.token, body: { start_time: '2026-05-01T10:00', end_time: '2026-05-01T11:00', description: null },
    });
    assert.equal(logged.status, 201);
    assert.equal(logged.body.time_entry.trackable_type, 'folder');
    assert.equal((await call('POST', '/api/folders/999999/manual-log', {
      token: member.token, body: { start_time: '2026-05-01T10:00', end_time: '2026-05-01T11:00' },
    })).status, 404);
    assert.equal((await call('GET', '/api/folders/999999/time-summary', { token: member.token })).status, 404);
  });
});
