// Recipes and printing over HTTP: jobs are delivered by the server's queue to a small printer
// agent started here on 127.0.0.1.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { lookup } from 'node:dns/promises';
import { hostname } from 'node:os';
import { startServer, apiClient, signUp, freePort } from './support/server.mjs';
import { makeFolder, makeNote, makeTask, makeTaskList, sql, waitFor } from './support/fixtures.mjs';

let server;
let call;
let member;
let other;
let agent;
let agentUrl;
const received = []; // { path, type, body }
const hanging = [];
let ws;

function setPrinter(who, url) {
  sql(server, `DELETE FROM user_settings WHERE user_id = ${who.user.id} AND setting_key = 'thermal_printer_url'`);
  if (url !== null) {
    sql(server, `INSERT INTO user_settings (user_id, setting_key, setting_value, updated_at)
      VALUES (${who.user.id}, 'thermal_printer_url', '${url}', '2026-01-01T00:00:00Z')`);
  }
}

const job = (id) => {
  const [status, attempts, lastError] = sql(server, `SELECT status, attempts, COALESCE(last_error, '') FROM print_jobs WHERE id = ${id}`).split('|');
  return { status, attempts: Number(attempts), lastError };
};

before(async () => {
  agent = createServer((req, res) => {
    let data = '';
    req.on('data', (c) => { data += c; });
    req.on('end', () => {
      if (req.url === '/hang') {
        hanging.push(res); // never answered
        return;
      }
      if (req.url === '/moved') {
        res.writeHead(302, { Location: '/print' });
        res.end();
        return;
      }
      received.push({ path: req.url, type: req.headers['content-type'], body: JSON.parse(data) });
      res.writeHead(req.url === '/broken' ? 500 : 200);
      res.end('ok');
    });
  });
  await new Promise((r) => agent.listen(0, '127.0.0.1', r));
  agentUrl = `http://127.0.0.1:${agent.address().port}`;
  server = await startServer();
  call = apiClient(server.url);
  await signUp(call, { name: 'Admin' });
  member = await signUp(call, { name: 'Mia' });
  other = await signUp(call, { name: 'Olly' });
  const folder = makeFolder(server, { title: 'Kitchen' });
  const list = makeTaskList(server, { title: 'Prep', folderId: folder });
  ws = {
    folder,
    chop: makeTask(server, { title: 'Chop onions', taskListId: list }),
    boil: makeTask(server, { title: 'Boil water', folderId: folder, completed: true, dueDate: '2026-06-01', assignedTo: member.user.id }),
    gone: makeTask(server, { title: 'Gone', folderId: folder, deleted: true }),
    note: makeNote(server, { title: 'Menu', content: '* soup', folderId: folder }),
  };
  sql(server, `UPDATE tasks SET custom_fields = '{"table":"4"}' WHERE id = ${ws.boil}`);
});
after(async () => {
  await server?.stop();
  for (const res of hanging) res.end();
  await new Promise((r) => agent.close(r));
});

describe('recipes', () => {
  test('are each user\'s own checklists of live tasks in saved order', async () => {
    const created = await call('POST', '/api/recipes', { token: member.token, body: { title: 'Dinner', task_ids: [ws.boil, ws.chop, ws.boil] } });
    assert.equal(created.status, 201);
    const recipe = created.body.recipe;
    assert.deepEqual(recipe.tasks.map((t) => t.title), ['Boil water', 'Chop onions']);
    const [boil, chop] = recipe.tasks;
    assert.equal(boil.completed, true);
    assert.equal(boil.folder_item.folder.title, 'Kitchen');
    assert.equal(boil.task_list, null);
    assert.equal(chop.task_list.title, 'Prep');
    assert.equal(chop.task_list.folder_item.folder.title, 'Kitchen');

    assert.equal((await call('POST', '/api/recipes', { token: member.token, body: { title: 'Bad', task_ids: [ws.gone] } })).status, 422);
    assert.equal((await call('POST', '/api/recipes', { token: member.token, body: { title: ' ', task_ids: [] } })).status, 400);
    assert.equal((await call('POST', '/api/recipes', { token: member.token, body: { title: 'x', task_ids: ['a'] } })).status, 400);

    const renamed = await call('PUT', `/api/recipes/${recipe.id}`, { token: member.token, body: { title: 'Supper' } });
    assert.equal(renamed.body.recipe.title, 'Supper');
    assert.equal(renamed.body.recipe.tasks.length, 2);
    const reordered = await call('PUT', `/api/recipes/${recipe.id}`, { token: member.token, body: { task_ids: [ws.chop] } });
    assert.deepEqual(reordered.body.recipe.tasks.map((t) => t.id), [ws.chop]);

    assert.deepEqual((await call('GET', '/api/recipes', { token: other.token })).body, []);
    assert.equal((await call('PUT', `/api/recipes/${recipe.id}`, { token: other.token, body: { title: 'Mine' } })).status, 404);
    assert.equal((await call('DELETE', `/api/recipes/${recipe.id}`, { token: other.token })).status, 404);
    const mine = await call('GET', '/api/recipes', { token: member.token });
    assert.deepEqual(mine.body.map((r) => r.title), ['Supper']);
    assert.equal((await call('DELETE', `/api/recipes/${recipe.id}`, { token: member.token })).status, 200);
    assert.deepEqual((await call('GET', '/api/recipes', { token: member.token })).body, []);
  });
});

describe('printing', () => {
  test('a recipe print reaches the printer agent as JSON', async () => {
    setPrinter(member, `${agentUrl}/print`);
    const recipe = (await call('POST', '/api/recipes', { token: member.token, body: { title: 'Dinner', task_ids: [ws.chop, ws.boil] } })).body.recipe;
    const res = await call('POST', `/api/recipes/${recipe.id}/print`, { token: member.token, body: { recipe_url: 'http://x/app/recipes?id=1' } });
    assert.equal(res.status, 202);
    assert.ok(Number.isInteger(res.body.job_id));
    await waitFor(() => job(res.body.job_id).status === 'done', { what: 'recipe print delivered' });
    const got = received.find((r) => r.body.recipe_id === recipe.id);
    assert.equal(got.type, 'application/json');
    assert.deepEqual(got.body, {
      recipe_id: recipe.id, title: 'Dinner', recipe_url: 'http://x/app/recipes?id=1', user_id: member.user.id,
      items: [{ title: 'Chop onions', completed: false }, { title: 'Boil water', completed: true }],
    });
    assert.equal((await call('POST', `/api/recipes/${recipe.id}/print`, { token: other.token, body: {} })).status, 404);
  });

  test('a test print and share prints carry their kind\'s fields', async () => {
    setPrinter(member, `${agentUrl}/print`);
    const testPrint = await call('POST', '/api/print/test', { token: member.token });
    assert.equal(testPrint.status, 202);
    await waitFor(() => job(testPrint.body.job_id).status === 'done', { what: 'test print delivered' });

    const cases = [
      ['note', ws.note, { title: 'Menu', content: '* soup' }],
      ['task', ws.boil, { title: 'Boil water', completed: true, assigned_to: 'Mia', due_date: '2026-06-01', custom_fields: { table: '4' } }],
      ['folder', ws.folder, { title: 'Kitchen', description: null }],
    ];
    for (const [type, id, fields] of cases) {
      const share = (await call('POST', '/api/shares', { token: member.token, body: { shareable_type: type, shareable_id: id } })).body.share;
      const res = await call('POST', `/api/public/shares/${share.token}/print`, { body: { share_url: `http://x/app/share/${share.token}` } });
      assert.equal(res.status, 202, type);
      await waitFor(() => job(res.body.job_id).status === 'done', { what: `${type} print delivered` });
      const got = received.find((r) => r.body.share_token === share.token);
      assert.deepEqual(got.body, { share_token: share.token, shareable_type: type, user_id: member.user.id, share_url: `http://x/app/share/${share.token}`, ...fields });
    }
  });

  test('a protected share prints only with its password or a signed-in session', async () => {
    setPrinter(member, `${agentUrl}/print`);
    const share = (await call('POST', '/api/shares', { token: member.token, body: { shareable_type: 'note', shareable_id: ws.note, password: 'print secret' } })).body.share;
    const before = sql(server, 'SELECT count(*) FROM print_jobs');
    const cases = [
      [{}, 401],
      [{ headers: { 'X-Share-Password': 'wrong secret' } }, 401],
      [{ headers: { 'X-Share-Password': 'print secret' } }, 202],
      [{ token: other.token }, 202],
      [{ token: 'not-a-session' }, 401],
    ];
    for (const [opts, status] of cases) {
      const res = await call('POST', `/api/public/shares/${share.token}/print`, { body: {}, ...opts });
      assert.equal(res.status, status, JSON.stringify(opts));
      if (status === 401 && !opts.token) assert.equal(res.body.password_required, true);
    }
    assert.equal(Number(sql(server, 'SELECT count(*) FROM print_jobs')), Number(before) + 2);
  });

  test('public print requests are rate-limited per share', async () => {
    setPrinter(member, `${agentUrl}/print`);
    const share = (await call('POST', '/api/shares', { token: member.token, body: { shareable_type: 'note', shareable_id: ws.note } })).body.share;
    const statuses = [];
    for (let i = 0; i < 11; i += 1) statuses.push((await call('POST', `/api/public/shares/${share.token}/print`, { body: {} })).status);
    assert.deepEqual(statuses, [...Array(10).fill(202), 429]);
  });

  test('without a usable printer address nothing is queued', async () => {
    const share = (await call('POST', '/api/shares', { token: other.token, body: { shareable_type: 'note', shareable_id: ws.note } })).body.share;
    const before = sql(server, 'SELECT count(*) FROM print_jobs');
    for (const url of [null, '   ', 'ftp://printer.local/print', 'file:///etc/passwd']) {
      setPrinter(other, url);
      const testPrint = await call('POST', '/api/print/test', { token: other.token });
      assert.equal(testPrint.status, 422, String(url));
      assert.equal(typeof testPrint.body.error, 'string');
      assert.equal((await call('POST', `/api/public/shares/${share.token}/print`, { body: {} })).status, 422);
    }
    assert.equal(sql(server, 'SELECT count(*) FROM print_jobs'), before);
  });

  test('an unreachable, failing or redirecting printer is retried, then marked failed with the reason', async () => {
    const closed = await freePort();
    const cases = [
      [`http://127.0.0.1:${closed}/print`, /connect|Connection refused|Couldn't/i],
      [`${agentUrl}/broken`, /HTTP 500/],
      [`${agentUrl}/moved`, /HTTP 302/],
    ];
    const jobs = [];
    for (const [url] of cases) {
      setPrinter(other, url);
      jobs.push((await call('POST', '/api/print/test', { token: other.token })).body.job_id);
    }
    for (let i = 0; i < cases.length; i += 1) {
      const outcome = await waitFor(() => (job(jobs[i]).status === 'failed' ? job(jobs[i]) : null), { timeoutMs: 30000, what: `job ${jobs[i]} failed` });
      assert.equal(outcome.attempts, 4);
      assert.match(outcome.lastError, cases[i][1]);
    }
    // The redirect was not followed: nothing of this user reached /print.
    assert.ok(!received.some((r) => r.path === '/print' && r.body.user_id === other.user.id));
  });
});

describe('deliveries in parallel', () => {
  test('a hanging printer holds up only its own jobs, one delivery at a time per address', async () => {
    setPrinter(other, `${agentUrl}/hang`);
    const hangingBefore = hanging.length;
    const first = (await call('POST', '/api/print/test', { token: other.token })).body.job_id;
    const second = (await call('POST', '/api/print/test', { token: other.token })).body.job_id;
    await waitFor(() => hanging.length > hangingBefore, { what: 'the hanging delivery to start' });
    setPrinter(member, `${agentUrl}/print`);
    const mine = (await call('POST', '/api/print/test', { token: member.token })).body.job_id;
    await waitFor(() => job(mine).status === 'done', { what: 'another user\'s print delivered meanwhile' });
    assert.equal(job(first).status, 'sending');
    assert.equal(job(second).status, 'queued', 'the same printer gets one delivery at a time');
    assert.equal(hanging.length, hangingBefore + 1);
  });

  test('print requests are limited per user, whatever asks for them', async () => {
    const heavy = await signUp(call, { name: 'Heavy' });
    setPrinter(heavy, `${agentUrl}/print`);
    const statuses = [];
    for (let i = 0; i < 61; i += 1) statuses.push((await call('POST', '/api/print/test', { token: heavy.token })).status);
    assert.deepEqual(statuses, [...Array(60).fill(202), 429]);
    const share = (await call('POST', '/api/shares', { token: heavy.token, body: { shareable_type: 'note', shareable_id: ws.note } })).body.share;
    assert.equal((await call('POST', `/api/public/shares/${share.token}/print`, { body: {} })).status, 429);
  });
});

describe('printer addresses the server may call', () => {
  const putPrinter = (who, value) => call('POST', '/api/users/settings', { token: who.token, body: { setting_key: 'thermal_printer_url', setting_value: value } });

  test('are checked when stored: metadata, link-local and the server itself are refused, the LAN is not', async () => {
    const own = server.port;
    const cases = [
      ['http://169.254.169.254/latest/meta-data', 400, 'The printer address points to a link-local, metadata or otherwise reserved address'],
      ['http://2852039166/', 400, 'The printer address points to a link-local, metadata or otherwise reserved address'],
      ['http://[fe80::1]:9100/', 400, 'The printer address points to a link-local, metadata or otherwise reserved address'],
      ['http://[::ffff:169.254.169.254]/', 400, 'The printer address points to a link-local, metadata or otherwise reserved address'],
      ['http://0.0.0.0:9100/', 400, 'The printer address points to a link-local, metadata or otherwise reserved address'],
      [`http://127.0.0.1:${own}/api/health`, 400, 'The printer address points to this server itself'],
      [`http://localhost:${own}/`, 400, 'The printer address points to this server itself'],
      [`http://[::1]:${own}/`, 400, 'The printer address points to this server itself'],
      ['gopher://127.0.0.1:9100/', 400, 'The printer address must start with http:// or https://'],
      ['http://:9100/', 400, 'The printer address must start with http:// or https://'],
      ['http://127.0.0.1:9100/print', 200, null],
      ['http://192.168.1.20:9100/print', 200, null],
      ['https://printer.local/print', 200, null],
    ];
    for (const [url, status, error] of cases) {
      setPrinter(member, null);
      const res = await putPrinter(member, url);
      assert.equal(res.status, status, url);
      if (error) assert.equal(res.body.error, error, url);
      const stored = sql(server, `SELECT count(*) FROM user_settings WHERE user_id = ${member.user.id} AND setting_key = 'thermal_printer_url'`);
      assert.equal(stored, status === 200 ? '1' : '0', url);
    }
  });

  test('only writers set one', async () => {
    const guest = await signUp(call, { name: 'Gus' });
    sql(server, `UPDATE users SET role = 'guest' WHERE id = ${guest.user.id}`);
    const res = await putPrinter(guest, 'http://127.0.0.1:9100/print');
    assert.equal(res.status, 403);
    assert.equal(sql(server, `SELECT count(*) FROM user_settings WHERE user_id = ${guest.user.id}`), '0');
    assert.equal((await call('POST', '/api/users/settings', { token: guest.token, body: { setting_key: 'custom_tags', setting_value: '[]' } })).status, 200);
  });

  test('are checked again when a job is sent, after the name is resolved', async (t) => {
    // A name that is no address when stored but resolves to this machine: the host's own name.
    const name = hostname();
    const resolved = await lookup(name).catch(() => null);
    if (!resolved) return t.skip(`${name} does not resolve here`);
    setPrinter(member, `http://${name}:${server.port}/api/auth/register`);
    const before = sql(server, 'SELECT count(*) FROM users');
    const res = await call('POST', '/api/print/test', { token: member.token });
    assert.equal(res.status, 202);
    await waitFor(() => job(res.body.job_id).status === 'failed', { what: 'refused delivery' });
    assert.deepEqual(job(res.body.job_id), { status: 'failed', attempts: 1, lastError: 'The printer address points to this server itself' });
    assert.equal(sql(server, 'SELECT count(*) FROM users'), before);

    setPrinter(member, 'http://169.254.169.254/');
    const queued = await call('POST', '/api/print/test', { token: member.token });
    assert.equal(queued.status, 422, 'an address stored before the rules is refused before queuing');
  });
});

describe('an allow-list of printer hosts', () => {
  test('admits only the listed hosts', async () => {
    const listed = await startServer({ args: ['--printer-hosts', 'printer.lan,127.0.0.1'] });
    try {
      const c = apiClient(listed.url);
      const who = await signUp(c, { name: 'Lister' });
      const cases = [
        ['http://printer.lan:9100/', 200],
        ['http://PRINTER.lan/', 200],
        ['http://127.0.0.1:9100/', 200],
        ['http://192.168.1.20:9100/', 400],
        ['http://localhost:9100/', 400],
      ];
      for (const [url, status] of cases) {
        const res = await c('POST', '/api/users/settings', { token: who.token, body: { setting_key: 'thermal_printer_url', setting_value: url } });
        assert.equal(res.status, status, url);
      }
    } finally {
      await listed.stop();
    }
  });
});

describe('shutdown', () => {
  test('stops cleanly while a delivery hangs', async () => {
    setPrinter(other, `${agentUrl}/hang`);
    const queued = await call('POST', '/api/print/test', { token: other.token });
    await waitFor(() => hanging.length > 0, { what: 'the delivery to start' });
    const started = Date.now();
    const { code } = await server.stop({ keepData: true });
    assert.equal(code, 0);
    assert.ok(Date.now() - started < 5000, 'the hanging delivery held the shutdown');
    assert.ok(queued.body.job_id);
  });
});
