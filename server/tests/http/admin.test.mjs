// Settings, plan usage and limits, and administration over HTTP.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { signUp } from './support/server.mjs';
import { startWorkspace } from './support/workspace.mjs';

let w;
before(async () => { w = await startWorkspace(); });
after(() => w?.server.stop());

const putUser = (id, body, status = 200, as = w.admin) => w.expect(status, 'PUT', `/api/admin/users/${id}`, { as, body });

describe('settings', () => {
  test('upsert per user, for every role; the printer address is checked', async () => {
    const cases = [
      [w.guest, { setting_key: 'custom_tags', setting_value: '[{"name":"a"}]' }, 200, '[{"name":"a"}]'],
      [w.guest, { setting_key: 'custom_tags', setting_value: '[]' }, 200, '[]'],
      [w.member, { setting_key: 'thermal_printer_url', setting_value: ' https://printer.local:9100/print ' }, 200, 'https://printer.local:9100/print'],
      [w.member, { setting_key: 'thermal_printer_url', setting_value: 'file:///etc/passwd' }, 400, 'https://printer.local:9100/print'],
      [w.member, { setting_key: 'thermal_printer_url', setting_value: '' }, 200, null],
      [w.member, { setting_key: '', setting_value: 'x' }, 400, undefined],
      [w.member, { setting_key: 'custom_priorities' }, 400, undefined],
    ];
    for (const [who, body, status, stored] of cases) {
      const res = await w.call('POST', '/api/users/settings', { token: who.token, body });
      assert.equal(res.status, status, JSON.stringify(body));
      if (stored === undefined) continue;
      const me = (await w.call('GET', '/api/auth/me', { token: who.token })).body.user;
      assert.deepEqual(me.settings.find((s) => s.setting_key === body.setting_key)?.setting_value ?? null, stored);
    }
    const adminMe = (await w.call('GET', '/api/auth/me', { token: w.admin.token })).body.user;
    assert.ok(!adminMe.settings.some((s) => s.setting_key === 'custom_tags'), 'settings are per user');
  });
});

describe('settings caps', () => {
  test('a value is at most 64 KB and a user has at most 100 settings; replacing one is always allowed', async () => {
    const user = await signUp(w.call, { name: 'Hoarder' });
    const put = (key, value) => w.call('POST', '/api/users/settings', { token: user.token, body: { setting_key: key, setting_value: value } });
    const big = await put('notes', 'x'.repeat(64 * 1024 + 1));
    assert.equal(big.status, 422);
    assert.equal(big.body.error, 'The setting value is too long (at most 64 KB)');
    assert.equal((await put('notes', 'x'.repeat(64 * 1024))).status, 200);
    for (let i = 1; i < 100; i += 1) assert.equal((await put(`key${i}`, 'v')).status, 200);
    const extra = await put('one-too-many', 'v');
    assert.equal(extra.status, 422);
    assert.equal(extra.body.error, 'Too many settings (at most 100 per user)');
    assert.equal((await put('key1', 'changed')).status, 200);
    assert.equal(w.server.sql(`SELECT count(*) FROM user_settings WHERE user_id = ${user.user.id}`), '100');
  });
});

describe('plans and limits', () => {
  test('usage counts live records; a cap refuses creations with limit_exceeded and creates nothing', async () => {
    const user = await signUp(w.call, { name: 'Capped' });
    const as = user;
    const base = await w.expect(200, 'GET', '/api/user/limits-usage', { as });
    assert.equal(base.plan_name, 'Standard');
    assert.deepEqual(base.usage, { folders: 0, tasks: 0, notes: 0 });
    assert.equal(base.limits.max_folders, 100);

    await putUser(user.user.id, { limits: { max_folders: 1, max_tasks: 2, max_notes: 1 } });
    const f = await w.folder('Mine', {}, as);
    const refusals = [
      ['POST', '/api/folders', { title: 'Second' }],
      ['POST', `/api/folders/${f.id}/tasks`, { titles: ['a', 'b', 'c'], task_list_title: 'Three' }],
      ['POST', `/api/folders/${f.id}/tasks`, { tasks: [{ title: 'a' }, { title: 'b' }, { title: 'c' }] }],
    ];
    for (const [method, path, body] of refusals) {
      const res = await w.expect(403, method, path, { as, body });
      assert.equal(res.error, 'limit_exceeded');
      assert.ok(res.message);
    }
    assert.deepEqual(await w.items(f.id), [], 'an all-or-nothing refusal leaves no list behind');
    await w.expect(201, 'POST', `/api/folders/${f.id}/tasks`, { as, body: { titles: ['a', 'b'] } });
    await w.expect(403, 'POST', `/api/folders/${f.id}/tasks`, { as, body: { title: 'c' } });
    const note = (await w.expect(201, 'POST', `/api/folders/${f.id}/notes`, { as, body: { title: 'n' } })).note;
    await w.expect(403, 'POST', `/api/folders/${f.id}/notes`, { as, body: { title: 'n2' } });

    // The trash frees a slot; restoring over the cap is refused.
    await w.expect(200, 'DELETE', `/api/notes/${note.id}`, { as });
    await w.expect(201, 'POST', `/api/folders/${f.id}/notes`, { as, body: { title: 'n2' } });
    const refused = await w.expect(403, 'POST', `/api/notes/trash/restore/${note.id}`, { as });
    assert.equal(refused.error, 'limit_exceeded');

    const usage = await w.expect(200, 'GET', '/api/user/limits-usage', { as });
    assert.deepEqual(usage.usage, { folders: 1, tasks: 2, notes: 1 });
    assert.deepEqual(usage.limits, { max_folders: 1, max_file_size_mb: 20, max_tasks: 2, max_notes: 1 });

    // -1 is unlimited; an empty string removes the override so the plan applies again.
    await putUser(user.user.id, { limits: { max_folders: -1, max_tasks: '', max_notes: '', max_file_size_mb: '' } });
    await w.folder('Another', {}, as);
    const after = await w.expect(200, 'GET', '/api/user/limits-usage', { as });
    assert.equal(after.limits.max_folders, null);
    assert.equal(after.limits.max_tasks, 5000);
    const listed = (await w.expect(200, 'GET', '/api/admin/users', { as: w.admin })).find((u) => u.id === user.user.id);
    assert.deepEqual(listed.limits, [{ limit_key: 'max_folders', limit_value: -1 }]);
  });

  test('plans: one default at a time, the default cannot be deleted, deleting moves users to the default', async () => {
    const plans = async () => w.expect(200, 'GET', '/api/admin/plans', { as: w.admin });
    const standard = (await plans()).find((p) => p.is_default === 1);
    const pro = (await w.expect(201, 'POST', '/api/admin/plans', {
      as: w.admin, body: { name: 'Pro', max_folders: -1, max_file_size_mb: 25, max_tasks: '', max_notes: null, is_default: 0 },
    })).plan;
    assert.deepEqual(pro, { id: pro.id, name: 'Pro', max_folders: -1, max_file_size_mb: 25, max_tasks: null, max_notes: null, is_default: 0 });
    const user = await signUp(w.call, { name: 'Planned' });
    await putUser(user.user.id, { plan_id: pro.id });
    assert.equal((await w.expect(200, 'GET', '/api/user/limits-usage', { as: user })).plan_name, 'Pro');

    await w.expect(200, 'PUT', `/api/admin/plans/${pro.id}`, { as: w.admin, body: { ...pro, is_default: true } });
    assert.deepEqual((await plans()).filter((p) => p.is_default === 1).map((p) => p.id), [pro.id]);
    await w.expect(422, 'PUT', `/api/admin/plans/${pro.id}`, { as: w.admin, body: { ...pro, is_default: 0 } });
    await w.expect(422, 'DELETE', `/api/admin/plans/${pro.id}`, { as: w.admin });
    await w.expect(200, 'DELETE', `/api/admin/plans/${standard.id}`, { as: w.admin });
    const member = (await w.expect(200, 'GET', '/api/admin/users', { as: w.admin })).find((u) => u.id === w.member.user.id);
    assert.equal(member.plan_id, pro.id);
    assert.equal(member.plan.name, 'Pro');

    const bad = [
      ['POST', '/api/admin/plans', { name: '' }, 400],
      ['POST', '/api/admin/plans', { name: 'x', max_tasks: -2 }, 400],
      ['POST', '/api/admin/plans', { name: 'x', is_default: 'yes' }, 400],
      ['PUT', '/api/admin/plans/999999', { name: 'x' }, 404],
      ['DELETE', '/api/admin/plans/999999', undefined, 404],
    ];
    for (const [method, path, body, status] of bad) await w.expect(status, method, path, { as: w.admin, body });
  });
});

describe('administration', () => {
  test('admin endpoints are for admins only', async () => {
    for (const who of [w.member, w.guest]) {
      for (const [method, path, body] of [['GET', '/api/admin/users'], ['GET', '/api/admin/plans'],
        ['POST', '/api/admin/plans', { name: 'x' }], ['PUT', `/api/admin/users/${who.user.id}`, { role: 'admin' }]]) {
        const res = await w.expect(403, method, path, { as: who, body });
        assert.ok(res.error);
      }
    }
  });

  test('roles and suspension; the last admin cannot be locked out', async () => {
    const other = await signUp(w.call, { name: 'Sus' });
    const suspended = await putUser(other.user.id, { role: 'member', status: 'suspended', plan_id: null });
    assert.equal(suspended.user.status, 'suspended');
    assert.equal(suspended.user.plan, null);
    assert.equal((await w.call('GET', '/api/folders', { token: other.token })).status, 401, 'their sessions ended');
    const login = await w.call('POST', '/api/auth/login', { body: { email: other.email, password: other.password } });
    assert.equal(login.status, 403);
    await putUser(other.user.id, { status: 'active' });
    assert.equal((await w.call('POST', '/api/auth/login', { body: { email: other.email, password: other.password } })).status, 200);

    const refusals = [
      [w.admin.user.id, { role: 'member' }, 422],
      [w.admin.user.id, { status: 'suspended' }, 422],
      [other.user.id, { role: 'owner' }, 400],
      [other.user.id, { status: 'gone' }, 400],
      [other.user.id, { plan_id: 999999 }, 422],
      [other.user.id, { limits: { max_tasks: -7 } }, 400],
      [999999, { role: 'member' }, 404],
    ];
    for (const [id, body, status] of refusals) await putUser(id, body, status);
    assert.equal((await w.call('GET', '/api/admin/users', { token: w.admin.token })).status, 200);

    // With a second admin, the first may step down; the second, now the last, may not.
    await putUser(other.user.id, { role: 'admin' });
    const second = (await w.call('POST', '/api/auth/login', { body: { email: other.email, password: other.password } })).body;
    const asSecond = { token: second.token };
    await putUser(w.admin.user.id, { role: 'member' }, 200, asSecond);
    await putUser(other.user.id, { role: 'member' }, 422, asSecond);
    await putUser(w.admin.user.id, { role: 'admin' }, 200, asSecond);
  });
});
