// backup and restore of a SQLite server, taken while it is being written to.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readdirSync, rmSync, statSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { startServer, apiClient, signUp, serverBinary } from '../../../e2e/lib/server.mjs';
import { upload } from '../http/support/fixtures.mjs';

const exec = promisify(execFile);
const work = mkdtempSync(join(tmpdir(), 'tarnel-backup-'));
const archive = join(work, 'backup.tar');
after(() => rmSync(work, { recursive: true, force: true }));

// The bytes of document n: distinct per document, large enough to span several disk blocks.
const documentBytes = (n) => Buffer.concat(Array.from({ length: 200 + n }, (_, i) => createHash('sha256').update(`${n}:${i}`).digest()));

async function tarnel(...args) {
  try {
    const { stdout, stderr } = await exec(serverBinary, args, { encoding: 'utf8' });
    return { code: 0, stdout, stderr };
  } catch (e) {
    return { code: e.code, stdout: e.stdout, stderr: e.stderr };
  }
}

describe('a backup taken under writes', () => {
  let server;
  let token;
  let folderId;
  const acknowledgedBeforeBackup = { tasks: new Set(), files: new Set() };

  before(async () => {
    server = await startServer();
    const call = apiClient(server.url);
    ({ token } = await signUp(call, { name: 'Ada' }));
    folderId = (await call('POST', '/api/folders', { token, body: { title: 'Live' } })).body.folder.id;
  });
  after(() => server?.stop());

  test('restores to a server where every record and document it holds is readable', async () => {
    const call = apiClient(server.url);
    let stop = false;
    let backingUp = false;
    let n = 0;
    let failure;
    const writer = async () => {
      while (!stop) {
        n += 1;
        const mine = n;
        const task = await call('POST', `/api/folders/${folderId}/tasks`, { token, body: { title: `task ${mine}` } });
        assert.equal(task.status, 201);
        if (!backingUp) acknowledgedBeforeBackup.tasks.add(task.body.task.id);
        const file = (await call('POST', `/api/folders/${folderId}/files`, { token, body: { title: `doc ${mine}` } })).body.file;
        const up = await upload(server.url, `/api/files/${file.id}/upload`, { token, bytes: documentBytes(mine), filename: `doc-${mine}.bin` });
        assert.equal(up.status, 200);
        if (!backingUp) acknowledgedBeforeBackup.files.add(file.id);
      }
    };
    const writers = [writer(), writer(), writer()].map((w) => w.catch((e) => { failure = e; stop = true; }));
    const until = async (condition) => {
      while (!condition() && !failure) await new Promise((r) => setTimeout(r, 20));
      if (failure) throw failure;
    };
    await until(() => acknowledgedBeforeBackup.files.size >= 10);
    backingUp = true;
    const backup = await tarnel('--data-dir', server.dataDir, 'backup', '--to', archive);
    const writtenMeanwhile = n;
    await until(() => n >= writtenMeanwhile + 6);
    stop = true;
    await Promise.all(writers);
    assert.equal(backup.code, 0, backup.stderr);
    assert.match(backup.stdout, /backed up the database and \d+ documents/);
    assert.equal(statSync(archive).mode & 0o777, 0o600, 'the archive holds password hashes: its owner reads it alone');

    const restoredDir = join(work, 'restored');
    const restore = await tarnel('--data-dir', restoredDir, 'restore', '--from', archive);
    assert.equal(restore.code, 0, restore.stderr);
    const restored = await startServer({ dataDir: restoredDir });
    try {
      const rcall = apiClient(restored.url);
      const folder = await rcall('GET', `/api/folders/${folderId}`, { token });
      assert.equal(folder.status, 200, 'sessions come back with the data');
      const ids = (kind) => restored.sql(`SELECT item_id FROM folder_items WHERE folder_id = ${folderId} AND item_type = '${kind}'`).split('\n').filter(Boolean).map(Number);
      const tasks = new Set(ids('task'));
      for (const id of acknowledgedBeforeBackup.tasks) assert.ok(tasks.has(id), `task ${id}, written before the backup, is in it`);
      const files = ids('file');
      for (const id of acknowledgedBeforeBackup.files) assert.ok(files.includes(id), `file ${id}, uploaded before the backup, is in it`);
      for (const id of files) {
        const meta = await rcall('GET', `/api/files/${id}`, { token });
        if (!meta.body.filename) continue; // the placeholder was made, its upload came after the backup
        const mine = Number(meta.body.filename.match(/doc-(\d+)\.bin/)[1]);
        const res = await fetch(`${restored.url}/api/files/${id}/download`, { headers: { Authorization: `Bearer ${token}` } });
        assert.equal(res.status, 200, `document of file ${id} is readable`);
        assert.ok(Buffer.from(await res.arrayBuffer()).equals(documentBytes(mine)), `document of file ${id} is intact`);
      }
    } finally {
      await restored.stop();
    }
  });
});

describe('restore refuses what it could spoil', () => {
  test('a data directory that is not empty is left as it is, with a clear message', async () => {
    const dir = mkdtempSync(join(work, 'busy-'));
    writeFileSync(join(dir, 'notes.txt'), 'mine');
    const res = await tarnel('--data-dir', dir, 'restore', '--from', archive);
    assert.equal(res.code, 1);
    assert.match(res.stderr, /is not empty: restore only into an empty or new data directory/);
    assert.deepEqual(readdirSync(dir), ['notes.txt']);
  });

  test('a file that is not a backup leaves the new data directory empty', async () => {
    const bogus = join(work, 'bogus.tar');
    writeFileSync(bogus, Buffer.alloc(4096, 7));
    const dir = join(work, 'fresh');
    const res = await tarnel('--data-dir', dir, 'restore', '--from', bogus);
    assert.equal(res.code, 1);
    assert.match(res.stderr, /damaged|not a tarnel-server backup/);
    assert.ok(!existsSync(dir) || readdirSync(dir).length === 0);
  });
});
