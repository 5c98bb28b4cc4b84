// A guest uses the same folder without any write control.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { signUp } from '../lib/server.mjs';
import { asUser, listRow, openFolder, openWorkspace, startWorkspaceStack, taskRow, treeRow } from './workspace-support.mjs';

let stack;
let guest;
before(async () => {
  stack = await startWorkspaceStack();
  const api = asUser(stack.call, stack.admin);
  const { folder } = await api('POST', '/api/folders', { title: 'Shared work' });
  await api('POST', `/api/folders/${folder.id}/tasks`, { title: 'Read me', priority_id: 'high' });
  const { task_list: list } = await api('POST', `/api/folders/${folder.id}/task-lists`, { title: 'Checklist' });
  await api('POST', `/api/task-lists/${list.id}/tasks`, { title: 'Nested' });
  guest = await signUp(stack.call, { name: 'Gus Guest' });
  await api('PUT', `/api/admin/users/${guest.user.id}`, { role: 'guest' });
  guest.user = { ...guest.user, role: 'guest' };
});
after(() => stack?.stop());

test('a guest sees the folder, its tasks and drawers, and no write control', async () => {
  const { page, context } = await openWorkspace(stack, guest);
  await openFolder(page, 'Shared work');
  await taskRow(page, 'Read me').locator('.priority-badge', { hasText: 'Alta' }).waitFor();
  await listRow(page, 'Checklist').getByRole('button', { name: 'Expand list' }).click();
  await taskRow(page, 'Nested').waitFor();

  const none = async (locator, what) => assert.equal(await locator.count(), 0, `${what} is shown to a guest`);
  await none(page.getByRole('button', { name: 'Create New Folder' }), 'create folder');
  await none(page.locator('.tree-actions'), 'tree row buttons');
  await none(page.locator('.drag-handle'), 'drag handles');
  await none(page.locator('.row-trash'), 'trash buttons');
  await none(page.getByPlaceholder('Quick-add task to list... (Press Enter)'), 'quick add');
  assert.equal(await taskRow(page, 'Read me').locator('.complete-box').isDisabled(), true);

  // Right-clicks: no tree menu, no creation menu; the item menu lacks Move, Delete and Convert.
  await treeRow(page, 'Shared work').click({ button: 'right' });
  await page.locator('.folder-header').dblclick();
  await none(page.getByRole('menu'), 'a tree or creation menu');
  await taskRow(page, 'Read me').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Download JSON' }).waitFor();
  await none(page.getByRole('menuitem', { name: /Move|Delete|Convert/ }), 'a write entry');
  await page.keyboard.press('Escape');

  // The details drawer opens read-only, without Save or Convert.
  await taskRow(page, 'Read me').click();
  const drawer = page.locator('.drawer-panel');
  await drawer.getByText('Read me - Details').waitFor();
  await none(drawer.getByRole('button', { name: /Save Changes|Convert to List/ }), 'save or convert');
  assert.equal(await drawer.getByLabel('Task Title').getAttribute('readonly'), '');
  await context.close();
});
