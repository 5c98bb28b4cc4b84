// The folder tree of the sidebar and the folder details drawer, against a real server.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { answerDialog, asUser, openFolder, openWorkspace, startWorkspaceStack, treeRow, until } from './workspace-support.mjs';

let stack;
before(async () => {
  stack = await startWorkspaceStack();
});
after(() => stack?.stop());

describe('folder tree', () => {
  test('create a tree from the sidebar, rename, set default, move to trash', async () => {
    const { context, page } = await openWorkspace(stack, stack.admin);
    await page.getByText('No folders yet.').waitFor();

    // A root folder, then a child of it; the drawer starts empty each time.
    for (const [title, parent] of [['Clients', null], ['Acme', 'Clients']]) {
      await page.getByRole('button', { name: 'Create New Folder' }).click();
      const drawer = page.locator('.drawer-panel');
      await drawer.getByText('Create New Folder').waitFor();
      assert.equal(await drawer.getByLabel('Folder Name').inputValue(), '');
      assert.equal(await page.evaluate(() => document.activeElement?.id), 'new-folder-title');
      await drawer.getByLabel('Folder Name').fill(`  ${title}  `);
      await drawer.getByLabel('Description (Optional)').fill('Brief words');
      if (parent) await drawer.getByLabel('Parent Folder (Optional)').selectOption({ label: parent });
      await drawer.getByRole('button', { name: 'Create', exact: true }).click();
      await drawer.waitFor({ state: 'detached' });
      await treeRow(page, title).waitFor();
    }
    // The child follows its parent, indented one level.
    assert.deepEqual(await page.locator('.tree-title').allInnerTexts(), ['Clients', 'Acme']);
    const indent = (title) => treeRow(page, title).evaluate((el) => parseInt(getComputedStyle(el).paddingLeft, 10));
    assert.equal((await indent('Acme')) - (await indent('Clients')), 8);
    const folders = await asUser(stack.call, stack.admin)('GET', '/api/folders');
    assert.equal(folders.find((f) => f.title === 'Acme').parent_id, folders.find((f) => f.title === 'Clients').id);
    assert.equal(folders.find((f) => f.title === 'Clients').description, 'Brief words');

    // Rename from the row's button: Escape leaves without a change, Enter commits and retitles the tab.
    await openFolder(page, 'Acme');
    await treeRow(page, 'Acme').hover();
    await treeRow(page, 'Acme').getByRole('button', { name: 'Rename' }).click();
    const field = page.locator('.rename-input');
    await field.fill('Nope');
    await field.press('Escape');
    await treeRow(page, 'Acme').waitFor();
    await treeRow(page, 'Acme').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    await field.fill('Acme Corp');
    await field.press('Enter');
    await treeRow(page, 'Acme Corp').waitFor();
    await page.locator('.tab.active', { hasText: 'Acme Corp' }).waitFor();

    // Default folder from the menu: a star follows the title, and the entry is gone from its menu.
    await treeRow(page, 'Clients').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Set as Default Folder' }).click();
    await treeRow(page, 'Clients').locator('.default-star').waitFor();
    await treeRow(page, 'Clients').click({ button: 'right' });
    assert.equal(await page.getByRole('menuitem', { name: 'Set as Default Folder' }).count(), 0);
    await page.keyboard.press('Escape');

    // Move the parent to the trash: the confirmation names it; its subfolder goes too. The tab of
    // the folder itself closes; the subfolder's tab is left alone.
    await openFolder(page, 'Clients');
    await treeRow(page, 'Clients').hover();
    await treeRow(page, 'Clients').getByRole('button', { name: 'Move to Trash' }).click();
    await page.locator('.dialog-message', { hasText: 'Move "Clients" and all its subfolders to the trash?' }).waitFor();
    await answerDialog(page);
    await page.getByText('No folders yet.').waitFor();
    await until(async () => !(await page.locator('.tab', { hasText: /^Clients/ }).count()), { message: 'tab closed' });
    assert.equal(await page.locator('.tab', { hasText: 'Acme Corp' }).count(), 1);
    await context.close();
  });

  test('details drawer saves title, description and custom fields; the metadata bar and the tree follow', async () => {
    const api = asUser(stack.call, stack.admin);
    const { folder } = await api('POST', '/api/folders', { title: 'Projects' });
    const { page, context } = await openWorkspace(stack, stack.admin);
    await openFolder(page, 'Projects');
    assert.equal(await page.locator('.meta-bar').count(), 0);

    await page.getByRole('button', { name: 'Details' }).click();
    const drawer = page.locator('.drawer-panel');
    await drawer.getByText('Projects - Details').waitFor();
    await drawer.getByText('No custom fields. Click "Add Field" to define custom key-value attributes.').waitFor();
    // The folder itself is listed disabled as a parent.
    assert.equal(await drawer.locator('#folder-details-parent option', { hasText: 'Projects' }).isDisabled(), true);
    await drawer.getByLabel('Folder Title').fill('Projects 2027');
    await drawer.getByLabel('Description').fill('Everything planned');
    for (const [key, value] of [[' Client ', 'Acme'], ['', 'dropped'], ['Client', 'Globex']]) {
      await drawer.getByRole('button', { name: 'Add Field' }).click();
      await drawer.getByPlaceholder('Field Name (e.g. Client)').last().fill(key);
      await drawer.getByPlaceholder('Value (e.g. Acme Corp)').last().fill(value);
    }
    await drawer.getByLabel('Set as Default Folder').check();
    await drawer.getByRole('button', { name: 'Save Changes' }).click();
    await drawer.waitFor({ state: 'detached' });

    await page.locator('.folder-title', { hasText: 'Projects 2027' }).waitFor();
    await page.locator('.meta-bar', { hasText: 'Everything planned' }).waitFor();
    assert.deepEqual(await page.locator('.meta-bar .meta-badge').allInnerTexts(), ['Client: Globex']);
    await page.locator('.tab.active', { hasText: 'Projects 2027' }).waitFor();
    await treeRow(page, 'Projects 2027').locator('.default-star').waitFor();
    const saved = await api('GET', `/api/folders/${folder.id}`);
    assert.deepEqual(saved.custom_fields, { Client: 'Globex' });
    await context.close();
  });
});
