// A data directory whose disk is full: a document that does not fit is refused with 507 and a
// clear error, nothing half-written is left, everything stored before stays readable, and writes
// work again as soon as there is room. The data directory is a small tmpfs of its own (root only).
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash, randomBytes } from 'node:crypto';
import { mkdtempSync, readdirSync, rmSync, statfsSync, unlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, apiClient, signUp } from './support/server.mjs';
import { upload } from './support/fixtures.mjs';

const KiB = 1024;
const FULL = 'The server has no room left for this file: nothing was stored';

/** A fresh directory with a tmpfs of `size` mounted on it, or the reason it cannot be had. */
function smallDisk(size) {
  const dir = mkdtempSync(join(tmpdir(), 'tarnel-full-'));
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', `size=${size},mode=0700`, 'tarnel-full-disk', dir], { stdio: 'pipe' });
    return { dir };
  } catch (e) {
    rmSync(dir, { recursive: true, force: true });
    return { reason: `a small filesystem cannot be mounted here (${String(e.stderr ?? e.message).trim()})` };
  }
}

const disk = smallDisk('8m');

describe('a full disk', { skip: disk.reason }, () => {
  let server;
  let call;
  before(async () => {
    // Documents in the data directory on either database: with PostgreSQL they would go to the
    // database by default, and the small disk would never fill.
    server = await startServer({ dataDir: disk.dir, args: ['--documents', 'directory'] });
    call = apiClient(server.url);
  });
  after(async () => {
    await server?.stop({ keepData: true });
    execFileSync('umount', [disk.dir]);
    rmSync(disk.dir, { recursive: true, force: true });
  });

  const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');
  const blobs = () => readdirSync(join(disk.dir, 'blobs')).sort();
  const fileCount = () => Number(server.sql('SELECT count(*) FROM files'));

  test('an upload or deposit that does not fit answers 507, stores nothing, and reading goes on', async () => {
    const { token } = await signUp(call, { name: 'Keeper' });
    const folder = (await call('POST', '/api/folders', { token, body: { title: 'Archive' } })).body.folder;
    const newFile = async (title) => (await call('POST', `/api/folders/${folder.id}/files`, { token, body: { title } })).body.file;
    const kept = await newFile('Kept');
    const keptBytes = randomBytes(64 * KiB);
    assert.equal((await upload(server.url, `/api/files/${kept.id}/upload`, { token, bytes: keptBytes })).status, 200);
    const empty = await newFile('Empty');
    const binder = (await call('POST', `/api/folders/${folder.id}/binders`, { token, body: { title: 'Drop' } })).body.binder;
    const share = (await call('POST', '/api/shares', { token, body: { shareable_type: 'binder', shareable_id: binder.id, can_upload: true } })).body.share;

    // Leave the disk a little room, less than one document needs.
    const filler = join(disk.dir, 'filler');
    const { bavail, bsize } = statfsSync(disk.dir);
    writeFileSync(filler, Buffer.alloc(bavail * bsize - 192 * KiB));
    const storedBefore = blobs();
    const filesBefore = fileCount();

    const attempts = [
      ['an upload to a file', `/api/files/${empty.id}/upload`, token],
      ['an upload to a binder', `/api/binders/${binder.id}/upload`, token],
      ['a deposit through a share', `/api/public/shares/${share.token}/files/0/upload`, undefined],
    ];
    for (const [what, path, as] of attempts) {
      const res = await upload(server.url, path, { token: as, bytes: randomBytes(512 * KiB), filename: 'big.bin' });
      assert.deepEqual({ status: res.status, error: res.body.error }, { status: 507, error: FULL }, what);
    }
    assert.deepEqual(blobs(), storedBefore, 'no document, whole or partial, was left behind');
    assert.equal(fileCount(), filesBefore, 'no record was added');

    const download = await fetch(`${server.url}/api/files/${kept.id}/download`, { headers: { Authorization: `Bearer ${token}` } });
    assert.equal(download.status, 200);
    assert.equal(sha(Buffer.from(await download.arrayBuffer())), sha(keptBytes));
    const items = await call('GET', `/api/folders/${folder.id}/items`, { token });
    assert.equal(items.status, 200);
    const stillEmpty = (await call('GET', `/api/files/${empty.id}`, { token })).body;
    assert.deepEqual([stillEmpty.file_path, stillEmpty.file_size], [null, 0], 'the placeholder is still empty');
    assert.equal((await call('GET', `/api/public/shares/${share.token}`)).status, 200);

    // Room again: no restart needed.
    unlinkSync(filler);
    const deposit = await upload(server.url, `/api/public/shares/${share.token}/files/0/upload`, { bytes: randomBytes(512 * KiB) });
    assert.equal(deposit.status, 201);
    assert.equal(fileCount(), filesBefore + 1);
  });

  // On PostgreSQL the database keeps its data outside the data directory.
  const databaseElsewhere = process.env.TARNEL_TEST_POSTGRES_URL && 'the database is not on the data directory';
  test('a change the database has no room for answers 507 and saves nothing', { skip: databaseElsewhere }, async () => {
    const { token } = await signUp(call, { name: 'Writer' });
    const filler = join(disk.dir, 'filler');
    const { bavail, bsize } = statfsSync(disk.dir);
    writeFileSync(filler, Buffer.alloc(bavail * bsize));
    // The database's log may still have room from earlier writes: write until it has none.
    let refused;
    for (let i = 0; i < 500 && !refused; i += 1) {
      const res = await call('POST', '/api/folders', { token, body: { title: `Folder ${i}`, description: 'x'.repeat(4000) } });
      if (res.status === 507) refused = { title: `Folder ${i}`, error: res.body.error };
      else assert.equal(res.status, 201);
    }
    assert.deepEqual(refused && refused.error, 'The server has no room left: nothing was saved');
    assert.equal(server.sql(`SELECT count(*) FROM folders WHERE title = '${refused.title}'`), '0');
    assert.equal((await call('GET', '/api/folders', { token })).status, 200);

    unlinkSync(filler);
    assert.equal((await call('POST', '/api/folders', { token, body: { title: refused.title } })).status, 201);
  });
});
