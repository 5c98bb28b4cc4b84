// kill -9 in the middle of a stream of writes and uploads: after a restart every acknowledged
// write and document is there, byte for byte, and no stored document is left without a record.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtempSync, readdirSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, apiClient, signUp } from './support/server.mjs';
import { upload, waitFor } from './support/fixtures.mjs';

const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');

test('acknowledged writes and documents survive kill -9; no orphan remains', async () => {
  const dataDir = mkdtempSync(join(tmpdir(), 'tarnel-crash-'));
  try {
    let server = await startServer({ dataDir });
    let call = apiClient(server.url);
    const { token } = await signUp(call, { name: 'Writer' });
    const folder = (await call('POST', '/api/folders', { token, body: { title: 'Stream' } })).body.folder;

    const tasks = new Map(); // id -> title, acknowledged
    const documents = new Map(); // file id -> sha-256, acknowledged
    let stop = false;
    const writer = async (n) => {
      for (let i = 0; !stop; i += 1) {
        const title = `task ${n}-${i}`;
        const res = await call('POST', `/api/folders/${folder.id}/tasks`, { token, body: { title } }).catch(() => null);
        if (res?.status === 201) tasks.set(res.body.task?.id ?? res.body.tasks?.[0]?.id, title);
      }
    };
    const uploader = async (n) => {
      for (let i = 0; !stop; i += 1) {
        const slot = await call('POST', `/api/folders/${folder.id}/files`, { token, body: { title: `doc ${n}-${i}` } }).catch(() => null);
        if (slot?.status !== 201) continue;
        const bytes = Buffer.alloc(64 * 1024 + i, `${n}:${i}:`);
        const res = await upload(server.url, `/api/files/${slot.body.file.id}/upload`, { token, bytes, filename: `d${i}.bin` }).catch(() => null);
        if (res?.status === 200) documents.set(slot.body.file.id, digest(bytes));
      }
    };
    const running = [writer(1), writer(2), uploader(1), uploader(2)];
    await waitFor(() => tasks.size >= 100 && documents.size >= 10, { timeoutMs: 60000, what: 'a stream of acknowledged writes' });
    await server.kill(); // with requests in flight
    stop = true;
    await Promise.all(running);

    server = await startServer({ dataDir });
    call = apiClient(server.url);
    const listed = new Map((await call('GET', `/api/folders/${folder.id}/items`, { token })).body
      .filter((e) => e.item_type === 'task').map((e) => [e.item.id, e.item.title]));
    for (const [id, title] of tasks) assert.equal(listed.get(id), title, `task ${id}`);
    for (const [id, sum] of documents) {
      const res = await fetch(`${server.url}/api/files/${id}/download`, { headers: { Authorization: `Bearer ${token}` } });
      assert.equal(res.status, 200, `document ${id}`);
      assert.equal(digest(Buffer.from(await res.arrayBuffer())), sum, `document ${id}`);
    }
    const recorded = new Set(server.sql('SELECT file_path FROM files WHERE file_path IS NOT NULL').split('\n').filter(Boolean));
    const blobs = join(dataDir, 'blobs');
    const stored = existsSync(blobs) ? readdirSync(blobs) : [];
    assert.deepEqual(stored.filter((name) => !recorded.has(name)), [], 'documents without a record');
    await server.stop({ keepData: true });
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
});
