// A document over the file-size cap of the user's plan (smaller than the 20 MB every upload may
// reach) is refused by the server; the client shows the plan-limit window and leaves the
// placeholder and the binder as they were.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { signUp } from '../lib/server.mjs';
import { asUser, openFolder, openWorkspace, startWorkspaceStack } from './workspace-support.mjs';

let stack;
let member;
let memberApi;
let file;
let binder;
const scratch = mkdtempSync(join(tmpdir(), 'tarnel-plan-'));
const overCap = join(scratch, 'scan-2mb.bin');

before(async () => {
  stack = await startWorkspaceStack();
  const admin = asUser(stack.call, stack.admin);
  const { plan } = await admin('POST', '/api/admin/plans', { name: 'Tiny files', max_file_size_mb: 1 });
  member = await signUp(stack.call, { name: 'Mia Member' });
  await admin('PUT', `/api/admin/users/${member.user.id}`, { plan_id: plan.id });
  memberApi = asUser(stack.call, member);
  const { folder } = await memberApi('POST', '/api/folders', { title: 'Paperwork' });
  ({ file } = await memberApi('POST', `/api/folders/${folder.id}/files`, { title: 'Passport scan', description: '' }));
  ({ binder } = await memberApi('POST', `/api/folders/${folder.id}/binders`, { title: 'Receipts', description: '' }));
  writeFileSync(overCap, randomBytes(2 * 1024 * 1024));
});
after(async () => {
  await stack?.stop();
  rmSync(scratch, { recursive: true, force: true });
});

test('an upload over the plan file-size cap shows the plan-limit window and changes nothing', async () => {
  const { page, context } = await openWorkspace(stack, member);
  await openFolder(page, 'Paperwork');
  const card = (title) => page.locator('.doc-card', { hasText: title });
  const limitWindow = page.getByRole('dialog', { name: 'Limite del Piano Raggiunto' });

  for (const [title, button] of [['Passport scan', 'Upload File'], ['Receipts', 'Add files']]) {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), card(title).getByRole('button', { name: button }).click()]);
    await chooser.setFiles(overCap);
    await limitWindow.waitFor();
    assert.notEqual((await limitWindow.locator('.limit-message').innerText()).trim(), '');
    await limitWindow.getByRole('button', { name: 'Chiudi' }).click();
    await limitWindow.waitFor({ state: 'detached' });
    await card(title).locator('.upload-list').waitFor({ state: 'detached' });
  }

  await card('Passport scan').locator('.pill', { hasText: 'Placeholder' }).waitFor();
  assert.equal((await memberApi('GET', `/api/files/${file.id}`)).file_path ?? null, null);
  assert.deepEqual((await memberApi('GET', `/api/binders/${binder.id}`)).files, []);
  await context.close();
});
