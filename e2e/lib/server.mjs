// Starts a real tarnel-server on a free port with a temporary data directory, for tests.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const serverBinary = join(process.env.TARNEL_BUILD_DIR ?? join(repoRoot, 'build', 'release'), 'server', 'tarnel-server');
export const clientDist = join(repoRoot, 'client', 'dist');

export function freePort() {
  return new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolvePort(port));
    });
  });
}

async function waitForHealth(url, child, output) {
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) throw new Error(`tarnel-server exited with ${child.exitCode}:\n${output.join('')}`);
    try {
      const res = await fetch(`${url}/api/health`);
      if (res.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`tarnel-server did not answer /api/health:\n${output.join('')}`);
}

// With TARNEL_TEST_POSTGRES_URL (e.g. postgresql://postgres@127.0.0.1:55432/) every server gets
// a database of its own in that cluster, named after its data directory; otherwise SQLite.
const postgresBase = process.env.TARNEL_TEST_POSTGRES_URL;
function postgresDatabaseFor(dataDir) {
  if (!postgresBase) return null;
  const name = `tarnel_${dataDir.split('-').pop().toLowerCase().replace(/[^a-z0-9]/g, '')}`;
  const base = postgresBase.endsWith('/') ? postgresBase : `${postgresBase}/`;
  const exists = execFileSync('psql', ['-qAt', '-d', `${base}postgres`, '-c', `SELECT 1 FROM pg_database WHERE datname = '${name}'`], { encoding: 'utf8' }).trim();
  if (!exists) execFileSync('psql', ['-q', '-d', `${base}postgres`, '-c', `CREATE DATABASE ${name}`]);
  return `${base}${name}`;
}

/**
 * Starts tarnel-server. Options: args (extra flags), env, dataDir (reuse one, e.g. across a
 * restart), port, clientDir, database, registration (default 'open': tests register several
 * accounts and use them at once; null leaves the server's own default, approval).
 * Returns { url, port, dataDir, output, stop(), kill() }.
 */
export async function startServer(options = {}) {
  if (!existsSync(serverBinary)) throw new Error(`${serverBinary} is missing: run make build first`);
  const dataDir = options.dataDir ?? mkdtempSync(join(tmpdir(), 'tarnel-test-'));
  const ownsDataDir = !options.dataDir;
  const port = options.port ?? (await freePort());
  const database = options.database ?? postgresDatabaseFor(dataDir);
  const registration = options.registration === undefined ? 'open' : options.registration;
  const args = ['--host', '127.0.0.1', '--port', String(port), '--data-dir', dataDir, '--client-dir', options.clientDir ?? clientDist,
    ...(registration ? ['--registration', registration] : []),
    ...(options.env?.TARNEL_LOG_LEVEL ? [] : ['--log-level', 'warn']), ...(database ? ['--database', database] : []), ...(options.args ?? [])];
  const output = [];
  const child = spawn(serverBinary, args, { env: { ...process.env, ...(options.env ?? {}) }, stdio: ['ignore', 'pipe', 'pipe'] });
  child.stdout.on('data', (d) => output.push(d.toString()));
  child.stderr.on('data', (d) => output.push(d.toString()));
  const exited = new Promise((r) => child.once('exit', (code, signal) => r({ code, signal })));
  const url = `http://127.0.0.1:${port}`;
  try {
    await waitForHealth(url, child, output);
  } catch (e) {
    child.kill('SIGKILL');
    throw e;
  }
  const server = {
    url, port, dataDir, database, output, child, exited,
    /** Runs one SQL statement on the server's database (SQLite or PostgreSQL); returns its text output. */
    sql(statement) {
      return database
        ? execFileSync('psql', ['-qAt', '-d', database, '-c', statement], { encoding: 'utf8' }).trim()
        : execFileSync('sqlite3', ['-cmd', '.timeout 10000', join(dataDir, 'tarnel.db'), statement], { encoding: 'utf8' }).trim();
    },
    /** Stops with SIGTERM and waits; removes the data directory unless keepData. */
    async stop({ keepData = false } = {}) {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      const result = await exited;
      if (ownsDataDir && !keepData) rmSync(dataDir, { recursive: true, force: true });
      return result;
    },
    async kill() {
      child.kill('SIGKILL');
      return exited;
    },
  };
  return server;
}

/** A small JSON client: call(method, path, { body, token, headers, raw }) → { status, headers, body }. */
export function apiClient(url) {
  return async function call(method, path, { body, token, headers = {}, raw } = {}) {
    const h = { ...headers };
    if (token) h.Authorization = `Bearer ${token}`;
    let payload = raw;
    if (body !== undefined) {
      h['Content-Type'] ??= 'application/json';
      payload = typeof body === 'string' ? body : JSON.stringify(body);
    }
    const res = await fetch(url + path, { method, headers: h, body: payload });
    const text = await res.text();
    let parsed = text;
    if ((res.headers.get('content-type') ?? '').includes('application/json')) parsed = JSON.parse(text);
    return { status: res.status, headers: res.headers, body: parsed };
  };
}

/** Registers and signs in a user; returns { token, user }. */
export async function signUp(call, { name = 'Test User', email, password = 'correct horse 1' } = {}) {
  const address = email ?? `user${Math.random().toString(36).slice(2)}@example.com`;
  const reg = await call('POST', '/api/auth/register', { body: { name, email: address, password } });
  if (reg.status !== 201) throw new Error(`register failed: ${reg.status} ${JSON.stringify(reg.body)}`);
  const login = await call('POST', '/api/auth/login', { body: { email: address, password } });
  if (login.status !== 200) throw new Error(`login failed: ${login.status} ${JSON.stringify(login.body)}`);
  return { token: login.body.token, user: login.body.user, email: address, password };
}
