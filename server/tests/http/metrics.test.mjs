// GET /metrics for the allowed addresses, and log lines as JSON objects.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, apiClient, signUp } from './support/server.mjs';
import { waitFor } from './support/fixtures.mjs';

describe('metrics', () => {
  let server;
  let call;
  let token;

  before(async () => {
    server = await startServer();
    call = apiClient(server.url);
    ({ token } = await signUp(call, { name: 'Ada' }));
  });
  after(() => server?.stop());

  const scrape = async (headers = {}) => {
    const res = await fetch(`${server.url}/metrics`, { headers });
    return { status: res.status, type: res.headers.get('content-type'), text: await res.text() };
  };
  const sample = (text, name) => {
    const line = text.split('\n').find((l) => l.startsWith(`${name} `));
    return line === undefined ? undefined : Number(line.slice(name.length + 1));
  };

  test('counts requests by route pattern and status, with latency histograms and gauges', async () => {
    const folder = (await call('POST', '/api/folders', { token, body: { title: 'Counted' } })).body.folder;
    for (let i = 0; i < 3; i += 1) assert.equal((await call('GET', `/api/folders/${folder.id}`, { token })).status, 200);
    assert.equal((await call('GET', '/api/folders/999999', { token })).status, 404);
    const { status, type, text } = await scrape();
    assert.equal(status, 200);
    assert.match(type, /^text\/plain; version=0\.0\.4/);
    assert.equal(sample(text, 'tarnel_http_requests_total{method="GET",route="/api/folders/{id}",status="200"}'), 3);
    assert.equal(sample(text, 'tarnel_http_requests_total{method="GET",route="/api/folders/{id}",status="404"}'), 1);
    assert.equal(sample(text, 'tarnel_http_request_duration_seconds_count{method="GET",route="/api/folders/{id}"}'), 4);
    assert.equal(sample(text, 'tarnel_http_request_duration_seconds_bucket{method="GET",route="/api/folders/{id}",le="+Inf"}'), 4);
    assert.ok(!text.includes(`/api/folders/${folder.id}"`), 'ids never become labels');
    assert.ok(!text.includes(token), 'no token in the metrics');
    for (const name of ['tarnel_workers', 'tarnel_workers_busy', 'tarnel_database_seconds_total', 'tarnel_print_queue_length', 'tarnel_uploads_in_flight']) {
      assert.ok(Number.isFinite(sample(text, name)), name);
    }
    assert.ok(sample(text, 'tarnel_database_seconds_total') > 0);
  });

  test('callers a proxy forwards from outside the allowed addresses are refused', async () => {
    assert.equal((await scrape({ 'X-Forwarded-For': '203.0.113.7' })).status, 403);
    assert.equal((await scrape({ 'X-Forwarded-For': '127.0.0.1' })).status, 200);
  });

  test('an empty allow list closes the page to everyone', async () => {
    const closed = await startServer({ args: ['--metrics-allow', ''] });
    try {
      const res = await fetch(`${closed.url}/metrics`);
      assert.equal(res.status, 403);
      assert.equal(typeof (await res.json()).error, 'string');
    } finally {
      await closed.stop();
    }
  });
});

test('with --log-format json every log line is one JSON object, and tokens stay out of it', async () => {
  const server = await startServer({ args: ['--log-format', 'json'], env: { TARNEL_LOG_LEVEL: 'debug' } });
  try {
    const call = apiClient(server.url);
    const { token } = await signUp(call, { name: 'Logged', password: 'a secret password' });
    await fetch(`${server.url}/api/files/1/download?token=${token}`);
    await call('GET', '/api/folders/424242', { token });
    await waitFor(() => server.output.join('').includes('/api/folders/424242'), { what: 'the request logged' });
    const lines = server.output.join('').split('\n').filter(Boolean);
    assert.ok(lines.length >= 3);
    for (const line of lines) {
      const entry = JSON.parse(line);
      assert.deepEqual(Object.keys(entry), ['time', 'level', 'message']);
      assert.match(entry.time, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    }
    assert.ok(!lines.join('\n').includes(token), 'no session token');
    assert.ok(!lines.join('\n').includes('a secret password'), 'no password');
  } finally {
    await server.stop();
  }
});
