// The answer check of the HTTP suites: it must reject answers that leave the API document.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { repoRoot } from './support/server.mjs';
import { answerChecker, checkAnswer } from './support/contract.mjs';

const YAML = createRequire(join(repoRoot, 'e2e', 'package.json'))('yaml');
const { problem } = answerChecker(YAML.parse(readFileSync(join(repoRoot, 'server', 'openapi.yaml'), 'utf8')));

const json = 'application/json; charset=utf-8';
const stamp = '2026-01-01T10:00:00+01:00';
const user = { id: 7, name: 'Ada', email: 'ada@example.com', role: 'admin', is_suspended: false, plan_id: 1,
  created_at: stamp, updated_at: stamp, settings: [{ setting_key: 'language', setting_value: 'it' }] };
const me = (u) => ({ method: 'GET', path: '/api/auth/me', status: 200, contentType: json, body: { user: u } });
const { email, ...withoutEmail } = user;

test('answers that keep to the document pass', () => {
  const cases = [
    me(user),
    me({ ...user, name: null, settings: [{ setting_key: 'theme', setting_value: null }] }),
    { method: 'POST', path: '/api/folders', status: 403, contentType: json, body: { error: 'limit_exceeded', message: 'Your plan allows 3 folders' } },
    { method: 'GET', path: '/api/no-such-thing', status: 404, contentType: json, body: { error: 'Not found' } },
  ];
  for (const c of cases) assert.equal(problem(c), null, JSON.stringify(c));
});

test('answers that leave the document are rejected with the reason', () => {
  const cases = [
    ['a renamed field', me({ ...withoutEmail, e_mail: email }), /must have required property 'email'[\s\S]*unevaluated properties \(e_mail\)/],
    ['an undocumented extra field', me({ ...user, password_hash: 'x' }), /unevaluated properties \(password_hash\)/],
    ['a field of the wrong type', me({ ...user, id: '7' }), /\/user\/id must be integer/],
    ['null where the document does not allow it', me({ ...user, role: null }), /\/user\/role must be string/],
    ['a date-time without its offset', me({ ...user, created_at: '2026-01-01 10:00' }), /\/user\/created_at must match format "date-time"/],
    ['an undocumented status', { ...me(user), status: 202 }, /status 202 is not documented for GET \/api\/auth\/me/],
    ['a success on an undocumented path', { method: 'GET', path: '/api/no-such-thing', status: 200, contentType: json, body: {} }, /no documented operation/],
    ['a text answer where JSON is documented', { ...me(user), contentType: 'text/plain', body: undefined }, /answered text\/plain, documented application\/json/],
  ];
  for (const [what, answer, reason] of cases) assert.match(problem(answer) ?? 'accepted', reason, what);
});

test('answers read without fetch() are held to the document as well', () => {
  const raw = (path, status, body, contentType = json) => ({ method: 'GET', path, status, contentType, body });
  const accepted = [
    ['a documented answer, with a query', raw('/api/auth/me?x=1', 200, JSON.stringify({ user }))],
    ['a path outside the API', raw('/app/index.html', 200, '<!doctype html>', 'text/html')],
  ];
  for (const [what, answer] of accepted) assert.doesNotThrow(() => checkAnswer(answer), what);
  const rejected = [
    ['an undocumented field', raw('/api/auth/me', 200, JSON.stringify({ user: { ...user, token: 'x' } })), /unevaluated properties \(token\)/],
    ['JSON that does not parse', raw('/api/auth/me', 200, '{"user":'), /the JSON answer does not parse/],
    ['an undocumented status', raw('/api/auth/me', 418, '{"error":"teapot"}'), /status 418 is not documented/],
  ];
  for (const [what, answer, reason] of rejected) assert.throws(() => checkAnswer(answer), reason, what);
});
