// Several network threads, each with its own event loop and listening socket on one port: every
// connection is answered whichever loop took it, answers made on the workers reach the right
// connection, and a second server cannot join the port.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { Agent, request } from 'node:http';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, apiClient, signUp, serverBinary } from './support/server.mjs';

function send(agent, url, path, { method = 'GET', headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const req = request(url + path, { method, headers, agent }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks).toString() }));
    });
    req.on('error', reject);
    req.end(body);
  });
}

describe('network threads', () => {
  let server;
  let token;
  const threads = 4;

  before(async () => {
    server = await startServer({ args: ['--network-threads', String(threads), '--workers', '2'] });
    ({ token } = await signUp(apiClient(server.url)));
  });
  after(() => server?.stop());

  test('each thread listens on the port with a socket of its own', () => {
    const hexPort = server.port.toString(16).toUpperCase().padStart(4, '0');
    const listening = readFileSync('/proc/net/tcp', 'utf8').split('\n')
      .map((line) => line.trim().split(/\s+/))
      .filter((f) => f[1]?.endsWith(`:${hexPort}`) && f[3] === '0A');
    assert.equal(listening.length, threads);
  });

  test('many keep-alive connections each get their own answers, inline and from the workers', async () => {
    const auth = { Authorization: `Bearer ${token}` };
    const cases = [
      ['health, answered on the network thread', { path: '/api/health' }, (r) => r.status === 200 && r.body === '{"status":"ok"}'],
      ['HEAD of the entry page', { path: '/app/', method: 'HEAD' }, (r) => r.status === 200 && r.body === '' && Number(r.headers['content-length']) > 0],
      ['the signed-in user, from a worker', { path: '/api/auth/me', headers: auth }, (r) => r.status === 200 && JSON.parse(r.body).user.id > 0],
      ['folders, from a worker', { path: '/api/folders', headers: auth }, (r) => r.status === 200 && Array.isArray(JSON.parse(r.body))],
      ['an unknown route', { path: '/api/nothing-here' }, (r) => r.status === 404],
      ['a body over its route\'s limit', { path: '/api/auth/login', method: 'POST', headers: { 'Content-Type': 'application/json' }, body: 'x'.repeat(64 * 1024 + 1) }, (r) => r.status === 413],
    ];
    const agent = new Agent({ keepAlive: true, maxSockets: 48 });
    try {
      const rounds = 40;
      const sent = [];
      for (let i = 0; i < rounds; i++) {
        for (const [what, req, ok] of cases) sent.push(send(agent, server.url, req.path, req).then((r) => [what, r, ok]));
      }
      const answers = await Promise.all(sent);
      for (const [what, r, ok] of answers) assert.ok(ok(r), `${what}: ${r.status} ${r.body.slice(0, 200)}`);
    } finally {
      agent.destroy();
    }
  });

  test('a second server is refused the port that the loops share', () => {
    const dataDir = mkdtempSync(join(tmpdir(), 'tarnel-loops-'));
    try {
      const run = spawnSync(serverBinary, ['--port', String(server.port), '--data-dir', dataDir, '--network-threads', String(threads)],
        { encoding: 'utf8', timeout: 15000 });
      assert.equal(run.status, 1);
      assert.match(run.stderr, /cannot listen on 127\.0\.0\.1:\d+/);
    } finally {
      rmSync(dataDir, { recursive: true, force: true });
    }
  });
});
