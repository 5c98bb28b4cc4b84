// Who may join: registration policies, approval by an administrator, the first admin exactly once,
// and the operator's create-admin command.
import { test, describe, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { startServer, apiClient, serverBinary } from './support/server.mjs';

const servers = [];
after(() => Promise.all(servers.map((s) => s.stop())));

async function serverWith(registration) {
  const server = await startServer({ registration });
  servers.push(server);
  return { server, call: apiClient(server.url) };
}

const register = (call, email, password = 'long enough 1') =>
  call('POST', '/api/auth/register', { body: { name: email.split('@')[0], email, password } });
const login = (call, email, password = 'long enough 1') => call('POST', '/api/auth/login', { body: { email, password } });

/** Runs `tarnel-server create-admin` against the server's database with `password` on stdin. */
function createAdmin(server, email, password) {
  const args = ['--data-dir', server.dataDir, ...(server.database ? ['--database', server.database] : []),
    '--log-level', 'warn', 'create-admin', '--email', email, '--name', 'Operator'];
  return new Promise((resolve) => {
    const child = spawn(serverBinary, args, { stdio: ['pipe', 'pipe', 'pipe'] });
    let output = '';
    child.stdout.on('data', (d) => { output += d; });
    child.stderr.on('data', (d) => { output += d; });
    child.on('exit', (code) => resolve({ code, output }));
    child.stdin.end(`${password}\n`);
  });
}

describe('registration awaiting approval (the default)', () => {
  test('a newcomer reads nothing until an administrator activates the account', async () => {
    const { server, call } = await serverWith(null);
    const first = await register(call, 'owner@example.com');
    assert.equal(first.status, 201);
    assert.equal(first.body.user.role, 'admin');
    assert.equal(first.body.message, 'Registration successful. You can now sign in.');
    const admin = (await login(call, 'owner@example.com')).body.token;

    const stranger = await register(call, 'stranger@example.com');
    assert.equal(stranger.status, 201);
    assert.equal(stranger.body.user.role, 'member');
    assert.equal(stranger.body.user.awaiting_approval, true);
    assert.match(stranger.body.message, /administrator must approve/);
    const italian = await call('POST', '/api/auth/register', {
      body: { email: 'italo@example.com', password: 'long enough 1' }, headers: { 'Accept-Language': 'it' },
    });
    assert.match(italian.body.message, /amministratore deve approvare/);

    // The right and a wrong password are refused alike, with the reason.
    for (const password of ['long enough 1', 'wrong guess 99']) {
      const res = await login(call, 'stranger@example.com', password);
      assert.equal(res.status, 403, password);
      assert.equal(res.body.error, "This account is awaiting an administrator's approval");
      assert.equal(res.body.token, undefined);
    }
    assert.equal(server.sql("SELECT count(*) FROM sessions s JOIN users u ON u.id = s.user_id WHERE u.email = 'stranger@example.com'"), '0');

    const listed = (await call('GET', '/api/admin/users', { token: admin })).body
      .find((u) => u.email === 'stranger@example.com');
    assert.deepEqual([listed.status, listed.awaiting_approval], ['suspended', true]);
    const approved = await call('PUT', `/api/admin/users/${listed.id}`, { token: admin, body: { status: 'active' } });
    assert.equal(approved.status, 200);
    assert.deepEqual([approved.body.user.status, approved.body.user.awaiting_approval], ['active', false]);

    const signedIn = await login(call, 'stranger@example.com');
    assert.equal(signedIn.status, 200);
    assert.equal((await call('GET', '/api/folders', { token: signedIn.body.token })).status, 200);

    // Suspending an approved account later is a suspension, not a new wait.
    await call('PUT', `/api/admin/users/${listed.id}`, { token: admin, body: { status: 'suspended' } });
    const suspended = await login(call, 'stranger@example.com');
    assert.deepEqual([suspended.status, suspended.body.error], [403, 'This account is suspended']);
  });

  test('racing registrations on an empty server make exactly one administrator', async () => {
    const { server, call } = await serverWith(null);
    const emails = Array.from({ length: 12 }, (_, i) => `racer${i}@example.com`);
    const answers = await Promise.all(emails.map((email) => register(call, email)));
    assert.deepEqual(answers.map((a) => a.status), emails.map(() => 201));
    assert.equal(answers.filter((a) => a.body.user.role === 'admin').length, 1);
    assert.equal(server.sql("SELECT count(*) FROM users WHERE role = 'admin'"), '1');
    assert.equal(server.sql('SELECT count(*) FROM users WHERE awaiting_approval = 1 AND is_suspended = 1'), '11');
  });
});

describe('closed registration and create-admin', () => {
  test('nobody registers; the operator creates the administrator from the command line', async () => {
    const { server, call } = await serverWith('closed');
    const refused = await register(call, 'first@example.com');
    assert.equal(refused.status, 403);
    assert.equal(refused.body.error, 'Registration is closed on this server: ask an administrator for an account');
    assert.equal(server.sql('SELECT count(*) FROM users'), '0');

    const made = await createAdmin(server, 'Boss@Example.com', 'operator secret 1');
    assert.equal(made.code, 0, made.output);
    assert.ok(!made.output.includes('operator secret 1'));
    const signedIn = await login(call, 'boss@example.com', 'operator secret 1');
    assert.equal(signedIn.status, 200);
    assert.equal(signedIn.body.user.role, 'admin');

    const cases = [
      ['an e-mail already taken', 'boss@example.com', 'operator secret 2', /already exists/],
      ['a short password', 'other@example.com', 'short', /at least 8 characters/],
      ['no e-mail', 'not-an-email', 'operator secret 3', /valid email/],
    ];
    for (const [what, email, password, message] of cases) {
      const res = await createAdmin(server, email, password);
      assert.equal(res.code, 1, what);
      assert.match(res.output, message, what);
    }
    assert.equal(server.sql('SELECT count(*) FROM users'), '1');
  });

  test('an operator-made administrator claims the server: the first registration is no admin', async () => {
    const { call, server } = await serverWith('open');
    assert.equal((await createAdmin(server, 'root@example.com', 'operator secret 1')).code, 0);
    const res = await register(call, 'early@example.com');
    assert.equal(res.status, 201);
    assert.equal(res.body.user.role, 'member');
  });
});
