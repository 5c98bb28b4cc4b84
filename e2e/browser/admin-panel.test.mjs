// The admin panel against a real server: a plan capped at three folders is given to a member,
// who meets the plan-limit window on the fourth folder; the last admin cannot be demoted.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { signUp } from '../lib/server.mjs';
import { answerDialog, asUser, openWorkspace, startWorkspaceStack, treeRow } from './workspace-support.mjs';

let stack;
let member;
before(async () => {
  stack = await startWorkspaceStack();
  member = await signUp(stack.call, { name: 'Mia Member' });
});
after(() => stack?.stop());

const openPanel = async (page) => {
  await page.locator('.nav-row', { hasText: 'Administration' }).click();
  await page.locator('.admin-panel h1', { hasText: 'Administration Panel' }).waitFor();
};
const userRow = (page, email) => page.locator('.user-row', { hasText: email });

describe('admin panel', () => {
  test('a plan of three folders, given to a member, stops the fourth folder with the plan-limit window', async () => {
    const { page, context } = await openWorkspace(stack, stack.admin);
    await openPanel(page);
    await page.getByRole('button', { name: '+ New Plan' }).click();
    const planWindow = page.locator('.admin-window');
    await planWindow.getByPlaceholder('e.g. Pro, Unlimited...').fill('Trio');
    await planWindow.getByLabel('Max Folders').fill('3');
    await planWindow.getByLabel('Max File (MB)').fill('25');
    await planWindow.getByRole('button', { name: 'Save' }).click();
    await planWindow.waitFor({ state: 'detached' });
    const trio = page.locator('.plan-row', { hasText: 'Trio' });
    assert.deepEqual((await trio.locator('td').allInnerTexts()).slice(0, 6), ['Trio', '3', '25 MB', 'Unlimited', 'Unlimited', '-']);
    await trio.getByRole('button', { name: 'Delete Plan' }).waitFor();
    const defaultRow = page.locator('.plan-row', { has: page.locator('.badge', { hasText: 'Default' }) });
    assert.equal(await defaultRow.getByRole('button', { name: 'Delete Plan' }).count(), 0, 'the default plan cannot be deleted');

    await page.getByRole('tab', { name: 'Users Management' }).click();
    await page.getByPlaceholder('Search user by email or name...').fill('MIA');
    assert.equal(await page.locator('.user-row').count(), 1);
    await userRow(page, member.email).getByRole('button', { name: 'Edit User' }).click();
    const userWindow = page.locator('.admin-window');
    await userWindow.getByLabel('Associate Plan').selectOption({ label: 'Trio' });
    await userWindow.getByLabel('Max Tasks').fill('50');
    await userWindow.getByRole('button', { name: 'Save' }).click();
    await userWindow.waitFor({ state: 'detached' });
    await userRow(page, member.email).locator('.badge', { hasText: 'Trio' }).waitFor();
    await userRow(page, member.email).getByText('1 Overrides').waitFor();

    // Emptying the override sends an empty value: the plan's cap applies again.
    await userRow(page, member.email).getByRole('button', { name: 'Edit User' }).click();
    assert.equal(await userWindow.getByLabel('Max Tasks').inputValue(), '50');
    await userWindow.getByLabel('Max Tasks').fill('');
    await userWindow.getByRole('button', { name: 'Save' }).click();
    await userWindow.waitFor({ state: 'detached' });
    await userRow(page, member.email).getByText('No', { exact: true }).waitFor();
    const users = await asUser(stack.call, stack.admin)('GET', '/api/admin/users');
    assert.deepEqual(users.find((u) => u.email === member.email).limits, []);
    await context.close();

    // The member works under the plan: the usage box, then the window on the fourth folder.
    const session = await openWorkspace(stack, member);
    const usage = session.page.locator('.plan-usage');
    await usage.locator('.plan-name', { hasText: 'Trio' }).waitFor();
    await usage.locator('.folder-count', { hasText: '0 / 3' }).waitFor();
    for (const title of ['One', 'Two', 'Three', 'Four']) {
      await session.page.getByRole('button', { name: 'Create New Folder' }).click();
      const drawer = session.page.locator('.drawer-panel');
      await drawer.getByLabel('Folder Name').fill(title);
      await drawer.getByRole('button', { name: 'Create', exact: true }).click();
      if (title === 'Four') break;
      await drawer.waitFor({ state: 'detached' });
      await treeRow(session.page, title).waitFor();
    }
    const limitWindow = session.page.getByRole('dialog', { name: 'Limite del Piano Raggiunto' });
    await limitWindow.waitFor();
    await usage.locator('.folder-count', { hasText: '3 / 3' }).waitFor();
    assert.match(await usage.locator('.usage-fill').getAttribute('style'), /width: 100%/);
    await limitWindow.getByRole('button', { name: 'Chiudi' }).click();
    await limitWindow.waitFor({ state: 'detached' });
    // The refused creation also fails for its caller, which shows its own alert.
    await answerDialog(session.page, 'OK');
    assert.equal(await treeRow(session.page, 'Four').count(), 0);
    await session.context.close();
  });

  test('demoting the only admin (oneself) is refused with a clear message', async () => {
    const { page, context } = await openWorkspace(stack, stack.admin);
    await openPanel(page);
    assert.equal(await page.locator('.plan-usage').count(), 0, 'administrators see no usage box');
    await page.getByRole('tab', { name: 'Users Management' }).click();
    await userRow(page, stack.admin.email).getByRole('button', { name: 'Edit User' }).click();
    const userWindow = page.locator('.admin-window');
    await userWindow.getByLabel('User Role').selectOption('member');
    await userWindow.getByRole('button', { name: 'Save' }).click();
    await page.locator('.dialog-box', { hasText: 'You cannot demote or suspend your own account' }).waitFor();
    await answerDialog(page, 'OK');
    await userWindow.waitFor(); // stays open to correct
    const me = (await asUser(stack.call, stack.admin)('GET', '/api/auth/me')).user;
    assert.equal(me.role, 'admin');
    await context.close();
  });
});
