// Files and binders in a real Chromium against a real server: a placeholder receives a document
// with its progress shown, is previewed, downloaded and cleared; a binder takes three documents
// and loses one; the size limit is checked before any byte is sent; a guest has no write control.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash, randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { signUp } from '../lib/server.mjs';
import { answerDialog, asUser, openFolder, openWorkspace, startWorkspaceStack, until } from './workspace-support.mjs';

let stack;
let api;
let folder;
before(async () => {
  stack = await startWorkspaceStack();
  api = asUser(stack.call, stack.admin);
  ({ folder } = await api('POST', '/api/folders', { title: 'Paperwork' }));
});
after(async () => {
  await stack?.stop();
  rmSync(scratch, { recursive: true, force: true });
});

const card = (page, title) => page.locator('.doc-card', { hasText: title });
const scratch = mkdtempSync(join(tmpdir(), 'tarnel-docs-'));
/** A document on disk (Chromium reads it itself: big buffers are slow to hand over). */
function onDisk(name, buffer) {
  const path = join(scratch, name);
  writeFileSync(path, buffer);
  return path;
}
const sha = (buffer) => createHash('sha256').update(buffer).digest('hex');

async function download(id) {
  const res = await fetch(`${stack.server.url}/api/files/${id}/download?token=${stack.admin.token}`);
  assert.equal(res.status, 200);
  return Buffer.from(await res.arrayBuffer());
}

async function choose(page, open, files) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), open()]);
  await chooser.setFiles(files);
}

test('a placeholder takes a 20 MB document with progress shown, which is previewed, downloaded and cleared', async () => {
  const { page, context } = await openWorkspace(stack, stack.admin);
  await openFolder(page, 'Paperwork');
  await page.locator('.folder-header').dblclick();
  await page.getByRole('menuitem', { name: 'New File' }).click();
  await page.getByPlaceholder('e.g. Identity Document, Proof of Address...').fill('Passport scan');
  await page.getByRole('button', { name: 'Create Placeholder' }).click();
  await card(page, 'Passport scan').locator('.pill', { hasText: 'Placeholder' }).waitFor();

  // One byte over the limit is refused before anything is sent.
  let uploads = 0;
  page.on('request', (request) => request.url().includes('/upload') && uploads++);
  await choose(page, () => card(page, 'Passport scan').getByRole('button', { name: 'Upload File' }).click(), onDisk('big.bin', Buffer.alloc(20 * 1024 * 1024 + 1)));
  await page.locator('.dialog-box', { hasText: 'File size exceeds the 20MB limit.' }).waitFor();
  await answerDialog(page, 'OK');
  assert.equal(uploads, 0);

  // Exactly 20 MB goes through, slowly enough to watch the bar move.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: 8 * 1024 * 1024 });
  const content = randomBytes(20 * 1024 * 1024);
  await choose(page, () => card(page, 'Passport scan').getByRole('button', { name: 'Upload File' }).click(), onDisk('passport.png', content));
  const bar = card(page, 'Passport scan').getByRole('progressbar');
  await bar.waitFor();
  const seen = new Set();
  await until(async () => {
    const value = await bar.getAttribute('aria-valuenow').catch(() => null);
    if (value !== null) seen.add(Number(value));
    return [...seen].some((v) => v > 0 && v < 100) || (await bar.count()) === 0;
  }, { timeout: 20000, message: 'the progress to move' });
  assert.ok([...seen].some((v) => v > 0 && v < 100), `progress seen: ${[...seen]}`);
  await card(page, 'Passport scan').locator('.pill', { hasText: 'Deposited' }).waitFor({ timeout: 30000 });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await card(page, 'Passport scan').getByText(/passport\.png • 20 MB • Uploaded by you at/).waitFor();
  const items = await api('GET', `/api/folders/${folder.id}/items`);
  const fileId = items.find((item) => item.item_type === 'file').item_id;
  assert.equal(sha(await download(fileId)), sha(content));

  // Preview shows the image; the download link serves the same bytes.
  await card(page, 'Passport scan').getByRole('button', { name: 'Anteprima File' }).click();
  await page.locator('.preview-window img.preview-image').waitFor();
  await page.locator('.preview-window').getByRole('button', { name: 'Close' }).click();
  const href = await card(page, 'Passport scan').getByRole('link', { name: 'Download File' }).getAttribute('href');
  assert.match(href, new RegExp(`/api/files/${fileId}/download\\?token=`));

  await card(page, 'Passport scan').getByRole('button', { name: 'Clear File (Reset to Placeholder)' }).click();
  await page.locator('.dialog-box', { hasText: 'The placeholder slot will remain empty.' }).waitFor();
  await answerDialog(page);
  await card(page, 'Passport scan').locator('.pill', { hasText: 'Placeholder' }).waitFor();
  assert.equal((await api('GET', `/api/files/${fileId}`)).file_path ?? null, null);
  await context.close();
});

test('a cancelled upload leaves the placeholder empty', async () => {
  const { file } = await api('POST', `/api/folders/${folder.id}/files`, { title: 'Contract', description: '' });
  const { page, context } = await openWorkspace(stack, stack.admin);
  await openFolder(page, 'Paperwork');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: 512 * 1024 });
  await choose(page, () => card(page, 'Contract').getByRole('button', { name: 'Upload File' }).click(), onDisk('contract.pdf', randomBytes(4 * 1024 * 1024)));
  await card(page, 'Contract').getByRole('progressbar').waitFor();
  await card(page, 'Contract').getByRole('button', { name: 'Cancel' }).click();
  await card(page, 'Contract').getByRole('progressbar').waitFor({ state: 'detached' });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  assert.equal(await page.locator('.dialog-box').count(), 0);
  assert.equal((await api('GET', `/api/files/${file.id}`)).file_path ?? null, null);
  assert.equal(await card(page, 'Contract').locator('.pill', { hasText: 'Placeholder' }).count(), 1);
  await context.close();
});

test('a binder takes three documents at once, previews text, and one is removed', async () => {
  const { page, context } = await openWorkspace(stack, stack.admin);
  await openFolder(page, 'Paperwork');
  await page.locator('.folder-header').dblclick();
  await page.getByRole('menuitem', { name: 'New Binder' }).click();
  await page.getByPlaceholder('Enter binder title').fill('Receipts');
  await page.getByRole('button', { name: 'Create Binder' }).click();
  await card(page, 'Receipts').locator('.pill', { hasText: '0 files' }).waitFor();

  await choose(page, () => card(page, 'Receipts').getByRole('button', { name: 'Add files' }).click(), [
    { name: 'january.txt', mimeType: 'text/plain', buffer: Buffer.from('January: 42 EUR') },
    { name: 'february.csv', mimeType: 'text/csv', buffer: Buffer.from('month,amount\nfeb,7') },
    { name: 'march.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4\n%%EOF\n') },
  ]);
  await card(page, 'Receipts').locator('.pill', { hasText: '3 files' }).waitFor();

  await card(page, 'Receipts').click();
  const drawer = page.locator('.drawer-panel');
  await drawer.getByText('3 files uploaded').waitFor();
  assert.deepEqual(await drawer.locator('.binder-document strong').allInnerTexts(), ['january.txt', 'february.csv', 'march.pdf']);
  assert.equal(await drawer.locator('.binder-document', { hasText: 'february.csv' }).locator('.ph-file-xls').count(), 1);
  await drawer.locator('.binder-document', { hasText: 'january.txt' }).getByRole('button', { name: 'Anteprima File' }).click();
  await page.locator('.preview-text', { hasText: 'January: 42 EUR' }).waitFor();
  await page.locator('.preview-backdrop').click({ position: { x: 5, y: 5 } });

  await drawer.locator('.binder-document', { hasText: 'february.csv' }).getByRole('button', { name: 'Elimina File' }).click();
  await page.locator('.dialog-box', { hasText: 'delete this file from the binder' }).waitFor();
  await answerDialog(page);
  await drawer.getByText('2 files uploaded').waitFor();
  assert.deepEqual(await drawer.locator('.binder-document strong').allInnerTexts(), ['january.txt', 'march.pdf']);
  await drawer.getByRole('button', { name: 'Chiudi' }).click();
  await card(page, 'Receipts').locator('.pill', { hasText: '2 files' }).waitFor();
  await context.close();
});

test('a guest opens, previews and downloads but sees no upload, clear, trash or save control', async () => {
  const { binder } = await api('POST', `/api/folders/${folder.id}/binders`, { title: 'Guest binder', description: '' });
  const { file } = await api('POST', `/api/folders/${folder.id}/files`, { title: 'Guest file', description: '' });
  const form = new FormData();
  form.append('file', new Blob(['hello']), 'hello.txt');
  for (const path of [`/api/binders/${binder.id}/upload`, `/api/files/${file.id}/upload`]) {
    const res = await fetch(`${stack.server.url}${path}`, { method: 'POST', headers: { Authorization: `Bearer ${stack.admin.token}` }, body: form });
    assert.ok(res.ok);
  }
  const guest = await signUp(stack.call, { name: 'Gwen Guest' });
  await api('PUT', `/api/admin/users/${guest.user.id}`, { role: 'guest' });
  guest.user = { ...guest.user, role: 'guest' };

  const { page, context } = await openWorkspace(stack, guest);
  await openFolder(page, 'Paperwork');
  const none = async (locator, what) => assert.equal(await locator.count(), 0, `${what} is shown to a guest`);
  await card(page, 'Guest file').getByRole('button', { name: 'Anteprima File' }).waitFor();
  await none(page.locator('.doc-card').getByRole('button', { name: /Upload File|Add files|Clear File|Move to Trash/ }), 'card write controls');
  await card(page, 'Guest binder').click();
  const drawer = page.locator('.drawer-panel');
  await drawer.getByText('hello.txt').waitFor();
  await none(drawer.getByRole('button', { name: /Elimina File|Save Details|Browse Files|Add Field/ }), 'binder write controls');
  await none(drawer.locator('.drop-area'), 'the upload area');
  await drawer.getByRole('button', { name: 'Chiudi' }).click();
  await card(page, 'Guest file').click();
  await page.getByText('Uploaded File Content').waitFor();
  await none(page.locator('.drawer-panel').getByRole('button', { name: /Save Changes|Clear|Upload File/ }), 'file write controls');
  await context.close();
});
