// Accounts and sessions over HTTP against a real server.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, apiClient, signUp } from './support/server.mjs';
import { clientFrom, waitFor } from './support/fixtures.mjs';

let server;
let call;

before(async () => {
  server = await startServer();
  call = apiClient(server.url);
});
after(() => server?.stop());

const sql = (_dataDir, statement) => server.sql(statement);

describe('registration', () => {
  test('the first account administers the server, later ones are members on the default plan', async () => {
    const first = await call('POST', '/api/auth/register', { body: { name: 'Ada', email: 'Ada@Example.com', password: 'first pass 1' } });
    assert.equal(first.status, 201);
    assert.equal(first.body.message, 'Registration successful. You can now sign in.');
    assert.deepEqual([first.body.user.email, first.body.user.role, first.body.user.name], ['ada@example.com', 'admin', 'Ada']);
    const second = await call('POST', '/api/auth/register', { body: { name: null, email: 'bob@example.com', password: 'second pass 2' } });
    assert.equal(second.status, 201);
    assert.equal(second.body.user.role, 'member');
    assert.equal(second.body.user.name, null);
    assert.equal(second.body.user.plan_id, first.body.user.plan_id);
    assert.ok(second.body.user.plan_id);
    assert.equal(second.body.user.password_hash, undefined);
  });

  test('answers in Italian when asked to', async () => {
    const res = await call('POST', '/api/auth/register', {
      body: { name: 'Carla', email: 'carla@example.com', password: 'italian pass' }, headers: { 'Accept-Language': 'it' },
    });
    assert.equal(res.status, 201);
    assert.equal(res.body.message, 'Registrazione completata. Ora puoi accedere.');
    const dup = await call('POST', '/api/auth/register', {
      body: { email: 'CARLA@example.com', password: 'italian pass' }, headers: { 'Accept-Language': 'it-IT,it;q=0.9' },
    });
    assert.equal(dup.status, 409);
    assert.equal(dup.body.error, 'Esiste già un account con questa email');
  });

  const refusals = [
    ['a duplicate e-mail', { email: 'ada@example.com', password: 'whatever 12' }, 409, 'An account with this email already exists'],
    ['a missing e-mail', { password: 'whatever 12' }, 400, "Field 'email' is required"],
    ['an e-mail that is not one', { email: 'not-an-email', password: 'whatever 12' }, 400, 'Please enter a valid email address'],
    ['a short password', { email: 'short@example.com', password: 'short' }, 400, 'The password must be at least 8 characters long'],
    ['a password of the wrong type', { email: 'type@example.com', password: 12345678 }, 400, "Field 'password' must be a string"],
    ['a name of the wrong type', { name: 7, email: 'name@example.com', password: 'whatever 12' }, 400, "Field 'name' must be a string"],
    ['malformed JSON', '{"email": ', 400, 'The request body is not valid JSON'],
    ['a JSON array', '[1, 2]', 400, 'The request body must be a JSON object'],
  ];
  for (const [what, body, status, error] of refusals) {
    test(`refuses ${what} and stores nothing`, async () => {
      const before = sql(server.dataDir, 'SELECT count(*) FROM users');
      const res = await call('POST', '/api/auth/register', { body });
      assert.equal(res.status, status);
      assert.equal(res.body.error, error);
      assert.equal(sql(server.dataDir, 'SELECT count(*) FROM users'), before);
    });
  }
});

describe('sign-in and sessions', () => {
  test('signs in, keeps only a hash of the token and answers /api/auth/me with settings', async () => {
    const { token, user } = await signUp(call, { name: 'Dora', email: 'dora@example.com' });
    assert.match(token, /^[0-9a-f]{64}$/);
    assert.equal(sql(server.dataDir, `SELECT count(*) FROM sessions WHERE token_hash = '${token}'`), '0');
    assert.equal(sql(server.dataDir, 'SELECT count(*) FROM users WHERE password_hash LIKE \'$argon2id$%\''),
      sql(server.dataDir, 'SELECT count(*) FROM users'));
    const me = await call('GET', '/api/auth/me', { token });
    assert.equal(me.status, 200);
    assert.equal(me.body.user.id, user.id);
    assert.deepEqual(me.body.user.settings, []);
  });

  const badSessions = [
    ['no header', {}],
    ['an unknown token', { token: 'f'.repeat(64) }],
    ['a malformed header', { headers: { Authorization: 'Token abc' } }],
  ];
  for (const [what, options] of badSessions) {
    test(`/api/auth/me with ${what} is 401`, async () => {
      const res = await call('GET', '/api/auth/me', options);
      assert.equal(res.status, 401);
      assert.equal(typeof res.body.error, 'string');
    });
  }

  test('a wrong password and an unknown account get the same answer, in the asked language', async () => {
    await signUp(call, { email: 'eve@example.com', password: 'right password' });
    for (const email of ['eve@example.com', 'nobody@example.com']) {
      const res = await call('POST', '/api/auth/login', { body: { email, password: 'wrong password' } });
      assert.deepEqual([res.status, res.body], [401, { error: 'Invalid email or password' }]);
    }
    const it = await call('POST', '/api/auth/login', { body: { email: 'eve@example.com', password: 'nope nope' }, headers: { 'Accept-Language': 'it' } });
    assert.equal(it.body.error, 'Email o password non validi');
  });

  test('an expired session is refused', async () => {
    const { token } = await signUp(call, { email: 'old@example.com' });
    sql(server.dataDir, "UPDATE sessions SET expires_at = '2000-01-01T00:00:00Z'");
    const res = await call('GET', '/api/auth/me', { token });
    assert.equal(res.status, 401);
  });

  test('a suspended account cannot sign in, and its open session stops working', async () => {
    const { token, email, password } = await signUp(call, { email: 'sus@example.com' });
    sql(server.dataDir, "UPDATE users SET is_suspended = 1 WHERE email = 'sus@example.com'");
    for (const attempt of [password, 'a wrong one']) {
      const login = await call('POST', '/api/auth/login', { body: { email, password: attempt } });
      assert.deepEqual([login.status, login.body.error], [403, 'This account is suspended'], 'the same answer either way');
    }
    const me = await call('GET', '/api/auth/me', { token });
    assert.deepEqual([me.status, me.body.error], [403, 'This account is suspended']);
  });

  test('repeated failures slow the account down from that address, without shutting the user out', async () => {
    const { email, password } = await signUp(call, { email: 'brute@example.com', password: 'real password' });
    for (let i = 0; i < 5; i++) {
      const res = await call('POST', '/api/auth/login', { body: { email, password: `guess ${i}` } });
      assert.equal(res.status, 401);
    }
    const slowed = await call('POST', '/api/auth/login', { body: { email, password } });
    assert.equal(slowed.status, 429);
    assert.equal(slowed.body.error, 'Too many sign-in attempts, please try again later');
    assert.ok(Number(slowed.headers.get('retry-after')) >= 1);
    // The real user elsewhere signs in at once; from here, once the backoff has passed.
    assert.equal((await clientFrom(server.url, '127.0.0.2')('POST', '/api/auth/login', { body: { email, password } })).status, 200);
    const admitted = await waitFor(async () => {
      const res = await call('POST', '/api/auth/login', { body: { email, password } });
      return res.status === 429 ? null : res;
    }, { what: 'the backoff to pass' });
    assert.equal(admitted.status, 200);
    // A success forgives the failures: the next wrong guess is answered, not slowed.
    assert.equal((await call('POST', '/api/auth/login', { body: { email, password: 'guess again' } })).status, 401);
  });

  test('concurrent guesses cannot exceed the free attempts', async () => {
    const { email } = await signUp(call, { email: 'racer@example.com', password: 'real password' });
    const guesser = clientFrom(server.url, '127.0.0.3');
    const answers = await Promise.all(Array.from({ length: 20 }, (_, i) =>
      guesser('POST', '/api/auth/login', { body: { email, password: `guess ${i}` } })));
    const checked = answers.filter((a) => a.status === 401).length;
    assert.ok(checked <= 7, `${checked} guesses were checked`);
    assert.ok(answers.some((a) => a.status === 429));
  });
});

describe('requests the server refuses without harm', () => {
  test('a 30 MB body gets 413 and nothing is stored', async () => {
    const before = sql(server.dataDir, 'SELECT count(*) FROM users');
    const huge = JSON.stringify({ name: 'x'.repeat(30 * 1024 * 1024), email: 'big@example.com', password: 'whatever 12' });
    const res = await call('POST', '/api/auth/register', { body: huge });
    assert.equal(res.status, 413);
    assert.equal(res.body.error, 'The request body is too large');
    assert.equal(sql(server.dataDir, 'SELECT count(*) FROM users'), before);
  });

  const unknown = [
    ['GET', '/api/no-such-thing', 404],
    ['DELETE', '/api/auth/me', 405],
    ['GET', '/api', 404],
  ];
  for (const [method, path, status] of unknown) {
    test(`${method} ${path} is ${status} with an error body`, async () => {
      const res = await call(method, path);
      assert.equal(res.status, status);
      assert.equal(typeof res.body.error, 'string');
    });
  }

  test('cross-origin requests are allowed without credentials, preflights answered', async () => {
    const pre = await fetch(`${server.url}/api/auth/login`, {
      method: 'OPTIONS',
      headers: { Origin: 'tarnel-app://localhost', 'Access-Control-Request-Method': 'POST', 'Access-Control-Request-Headers': 'content-type,authorization' },
    });
    assert.equal(pre.status, 204);
    assert.equal(pre.headers.get('access-control-allow-origin'), '*');
    assert.match(pre.headers.get('access-control-allow-headers'), /Authorization/);
    assert.match(pre.headers.get('access-control-allow-methods'), /DELETE/);
    const res = await fetch(`${server.url}/api/health`, { headers: { Origin: 'http://elsewhere.test' } });
    assert.equal(res.headers.get('access-control-allow-origin'), '*');
    assert.equal(res.headers.get('access-control-allow-credentials'), null);
  });
});

describe('the client address behind a reverse proxy', () => {
  const cases = [
    ['a trusted proxy: each forwarded client backs off alone', ['--trusted-proxies', '127.0.0.1'], 200],
    ['no trusted proxy: the header is the client\'s own claim', [], 429],
  ];
  for (const [what, args, afterGuesses] of cases) {
    test(what, async () => {
      const proxied = await startServer({ args });
      try {
        const c = apiClient(proxied.url);
        const { email, password } = await signUp(c, { email: 'behind@example.com', password: 'real password' });
        const from = (address) => ({ 'X-Forwarded-For': `198.51.100.77, ${address}` });
        for (let i = 0; i < 5; i++) {
          const res = await c('POST', '/api/auth/login', { body: { email, password: `guess ${i}` }, headers: from('203.0.113.1') });
          assert.equal(res.status, 401);
        }
        const other = await c('POST', '/api/auth/login', { body: { email, password }, headers: from('203.0.113.2') });
        assert.equal(other.status, afterGuesses);
      } finally {
        await proxied.stop();
      }
    });
  }
});

