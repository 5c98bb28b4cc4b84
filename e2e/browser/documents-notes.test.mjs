// Notes and the trash in a real Chromium against a real server: writing, previewing, saving on
// leaving the tab, the Edit/Preview choice kept over a reload, hostile Markdown, the trash view,
// and a guest who sees none of the write controls.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { signUp } from '../lib/server.mjs';
import { answerDialog, asUser, openFolder, openWorkspace, startWorkspaceStack, treeRow, until } from './workspace-support.mjs';

let stack;
let api;
let folder;
before(async () => {
  stack = await startWorkspaceStack();
  api = asUser(stack.call, stack.admin);
  ({ folder } = await api('POST', '/api/folders', { title: 'Research' }));
});
after(() => stack?.stop());

const editor = (page) => page.locator('.note-editor .cm-content');

test('a note is created, written in Markdown, previewed, saved on leaving and keeps its mode', async () => {
  const { page, context } = await openWorkspace(stack, stack.admin);
  await openFolder(page, 'Research');
  await page.locator('.folder-header').dblclick();
  await page.getByRole('menuitem', { name: 'New Note' }).click();
  await page.getByPlaceholder('Enter note title...').fill('Field notes');
  await page.getByPlaceholder('Enter note description...').fill('What we saw');
  await page.getByRole('button', { name: 'Create Note' }).click();

  await editor(page).waitFor();
  await editor(page).click();
  await page.keyboard.type('# Findings\n\n- **bold** point\n');
  await page.getByRole('button', { name: 'Preview' }).click();
  await page.locator('.note-preview h1', { hasText: 'Findings' }).waitFor();
  assert.equal(await page.locator('.note-preview li strong').innerText(), 'bold');

  // Leaving the tab saves the note; coming back shows the saved text.
  await page.locator('.tab', { hasText: 'Research' }).click();
  const notes = await api('GET', `/api/folders/${folder.id}/items`);
  const entry = notes.find((item) => item.item_type === 'note');
  await until(async () => (await api('GET', `/api/notes/${entry.item_id}`)).content?.includes('**bold** point'), {
    message: 'the note saved on leaving its tab',
  });
  await page.locator('.doc-card', { hasText: 'Field notes' }).click();
  await page.locator('.note-preview h1', { hasText: 'Findings' }).waitFor();

  // A reload keeps the tab in Preview; Edit is kept too.
  await page.reload();
  await page.locator('.note-preview h1', { hasText: 'Findings' }).waitFor();
  await page.getByRole('button', { name: 'Edit' }).click();
  await editor(page).waitFor();
  await page.reload();
  await editor(page).waitFor();
  assert.equal(await page.locator('.note-preview').count(), 0);
  assert.match(await editor(page).innerText(), /# Findings/);
  await context.close();
});

test('switching between two note tabs saves the one left before the other is loaded', async () => {
  const a = (await api('POST', `/api/folders/${folder.id}/notes`, { title: 'Alpha' })).note;
  const b = (await api('POST', `/api/folders/${folder.id}/notes`, { title: 'Beta' })).note;
  const { page, context } = await openWorkspace(stack, stack.admin, `note/${b.id}`);
  await editor(page).waitFor();
  await page.goto(stack.app(`note/${a.id}`));
  await editor(page).click();
  await page.keyboard.type('alpha text');
  await page.getByLabel('Note title').fill('Alpha renamed');

  await page.locator('.tab', { hasText: 'Beta' }).click();
  await until(async () => (await page.getByLabel('Note title').inputValue()) === 'Beta', { message: 'Beta loaded' });
  const saved = await api('GET', `/api/notes/${a.id}`);
  assert.deepEqual([saved.title, saved.content], ['Alpha renamed', 'alpha text']);
  await page.locator('.tab', { hasText: 'Alpha renamed' }).click();
  await until(async () => (await editor(page).innerText()).trim() === 'alpha text', { message: 'Alpha reloaded' });
  await context.close();
});

test('hostile Markdown in the preview runs no script', async () => {
  const { note } = await api('POST', `/api/folders/${folder.id}/notes`, { title: 'Hostile' });
  await api('PUT', `/api/notes/${note.id}`, {
    title: 'Hostile',
    content:
      '<img src="x" onerror="window.__pwned = 1">\n\n<script>window.__pwned = 2</script>\n\n[go](javascript:window.__pwned=3)\n\n<svg onload="window.__pwned=4"></svg>',
    description: null,
    custom_fields: null,
  });
  const { page, context } = await openWorkspace(stack, stack.admin, `note/${note.id}`);
  await page.getByRole('button', { name: 'Preview' }).click();
  await page.locator('.note-preview img').waitFor();
  await page.locator('.note-preview a', { hasText: 'go' }).click().catch(() => {});
  await page.waitForFunction(() => document.querySelector('.note-preview img')?.complete);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.equal(await page.locator('.note-preview [onerror], .note-preview script, .note-preview [onload]').count(), 0);
  await context.close();
});

test('a note and a task go to the trash, come back from the trash view, and the trash is emptied', async () => {
  const { folder: bin } = await api('POST', '/api/folders', { title: 'Bin test' });
  const { note } = await api('POST', `/api/folders/${bin.id}/notes`, { title: 'Old memo' });
  const { task } = await api('POST', `/api/folders/${bin.id}/tasks`, { title: 'Old chore' });
  const { page, context } = await openWorkspace(stack, stack.admin);
  await openFolder(page, 'Bin test');
  for (const title of ['Old memo']) {
    await page.locator('.doc-card', { hasText: title }).getByRole('button', { name: 'Move to Trash' }).click();
    await answerDialog(page);
    await page.locator('.doc-card', { hasText: title }).waitFor({ state: 'detached' });
  }
  await api('DELETE', `/api/tasks/${task.id}`);

  await page.goto(stack.app('trash'));
  await page.getByRole('heading', { name: 'Trash Bin Manager' }).waitFor();
  await page.getByText('Old memo (Note)').waitFor();
  await page.getByText('Old chore (Task)').waitFor();
  await page.locator('.trash-row', { hasText: 'Old memo (Note)' }).getByRole('button', { name: 'Restore' }).click();
  await page.locator('.tab.active', { hasText: 'Old memo' }).waitFor();
  await page.locator('.tab', { hasText: 'Trash Bin' }).click();
  await page.locator('.trash-row', { hasText: 'Old chore (Task)' }).getByRole('button', { name: 'Restore' }).click();
  await page.getByText('The Trash Bin is empty.').waitFor();
  assert.equal((await api('GET', `/api/tasks/${task.id}`)).title, 'Old chore');

  // Declining sends nothing; confirming purges.
  await api('DELETE', `/api/notes/${note.id}`);
  await page.reload();
  await page.getByRole('button', { name: 'Empty Trash Bin' }).click();
  await page.locator('.dialog-box').getByRole('button', { name: 'Cancel' }).click();
  assert.equal((await api('GET', '/api/notes/trash')).length, 1);
  await page.getByRole('button', { name: 'Empty Trash Bin' }).click();
  await answerDialog(page);
  await page.getByText('The Trash Bin is empty.').waitFor();
  assert.equal((await api('GET', '/api/notes/trash')).length, 0);
  await context.close();
});

test('a guest reads notes and the trash without any write control, and leaving saves nothing', async () => {
  const { note } = await api('POST', `/api/folders/${folder.id}/notes`, { title: 'Guest view' });
  const { task } = await api('POST', `/api/folders/${folder.id}/tasks`, { title: 'Trashed chore' });
  await api('DELETE', `/api/tasks/${task.id}`);
  const guest = await signUp(stack.call, { name: 'Gus Guest' });
  await api('PUT', `/api/admin/users/${guest.user.id}`, { role: 'guest' });
  guest.user = { ...guest.user, role: 'guest' };
  const before = await api('GET', `/api/notes/${note.id}`);

  const { page, context } = await openWorkspace(stack, guest, `note/${note.id}`);
  await editor(page).waitFor();
  const none = async (locator, what) => assert.equal(await locator.count(), 0, `${what} is shown to a guest`);
  await none(page.getByRole('button', { name: 'Save', exact: true }), 'Save');
  assert.equal(await editor(page).getAttribute('contenteditable'), 'false');
  await page.getByRole('button', { name: 'Details' }).click();
  await page.getByRole('heading', { name: 'Guest view - Details' }).waitFor();
  await none(page.getByRole('button', { name: 'Save Changes' }), 'Save Changes');
  await none(page.getByRole('button', { name: 'Add Field' }), 'Add Field');
  await page.keyboard.press('Escape');

  await treeRow(page, 'Research').click();
  await page.locator('.doc-card', { hasText: 'Guest view' }).waitFor();
  await none(page.locator('.doc-card .card-trash'), 'card trash buttons');
  await page.goto(stack.app('trash'));
  await page.getByText('Trashed chore (Task)').waitFor();
  await none(page.getByRole('button', { name: 'Restore' }), 'Restore');
  await none(page.getByRole('button', { name: 'Empty Trash Bin' }), 'Empty Trash Bin');
  assert.equal((await api('GET', `/api/notes/${note.id}`)).updated_at, before.updated_at);
  await context.close();
});
