// Recipes end to end: tasks collected from two folders in Collection Mode become a recipe, which
// is renamed, ticked, downloaded as text and printed through the print agent.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { answerDialog, asUser, openFolder, openWorkspace, startWorkspaceStack, taskRow, until } from './workspace-support.mjs';
import { startPrintAgent } from './print-agent-support.mjs';

let stack;
let api;
let agent;
const today = () => {
  const now = new Date();
  const pad = (n) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
};

before(async () => {
  stack = await startWorkspaceStack();
  api = asUser(stack.call, stack.admin);
  agent = await startPrintAgent();
  const kitchen = (await api('POST', '/api/folders', { title: 'Kitchen' })).folder;
  const garage = (await api('POST', '/api/folders', { title: 'Garage' })).folder;
  for (const [folder, title] of [[kitchen, 'Buy milk'], [kitchen, 'Chop onions'], [kitchen, 'Not collected'], [garage, 'Oil change'], [garage, 'Sweep floor']]) {
    await api('POST', `/api/folders/${folder.id}/tasks`, { title });
  }
});
after(async () => {
  await agent?.stop();
  await stack?.stop();
});

describe('recipes', () => {
  test('collect four tasks from two folders, save, rename, tick, download and print', async () => {
    const { page, context } = await openWorkspace(stack, stack.admin);
    const basket = page.locator('.collection-basket');
    const sel = (title) => taskRow(page, title).locator('.sel-box');

    await openFolder(page, 'Kitchen');
    assert.equal(await page.locator('.sel-box').count(), 0, 'no Sel boxes outside Collection Mode');
    await page.getByRole('button', { name: 'Collection Mode' }).click();
    await basket.getByText('No tasks selected.', { exact: false }).waitFor();
    await sel('Buy milk').check();
    await sel('Chop onions').check();
    // Unticking removes, ticking again adds once.
    await sel('Chop onions').uncheck();
    await sel('Chop onions').check();
    await openFolder(page, 'Garage');
    await sel('Oil change').check();
    // A double click on a row collects its task, and does not open its details.
    await taskRow(page, 'Sweep floor').locator('.task-title').dblclick();
    await basket.locator('.basket-task-title', { hasText: 'Sweep floor' }).waitFor();
    assert.equal(await sel('Sweep floor').isChecked(), true);
    await basket.locator('.basket-badge', { hasText: '4' }).waitFor();
    assert.deepEqual(await basket.locator('.basket-task-title').allInnerTexts(), ['Buy milk', 'Chop onions', 'Oil change', 'Sweep floor']);
    assert.equal(await basket.locator('.basket-task', { hasText: 'Oil change' }).locator('.basket-task-meta').innerText(), 'Garage');
    await page.locator('.nav-row', { hasText: 'Recipes' }).locator('text=4').waitFor();
    await new Promise((resolve) => setTimeout(resolve, 400)); // past the double-click window
    assert.equal(await page.locator('.drawer-panel').count(), 0, 'the double click opened the task details');

    await basket.getByRole('button', { name: 'Save Recipe' }).click();
    const titleField = basket.getByPlaceholder('Enter Recipe Title');
    assert.equal(await titleField.inputValue(), today());
    await titleField.fill('Weekly  Chores');
    await titleField.press('Enter');
    await basket.waitFor({ state: 'detached' });
    assert.equal(await page.locator('.sel-box').count(), 0, 'saving turns Collection Mode off');

    await page.locator('.nav-row', { hasText: 'Recipes' }).click();
    await page.locator('.recipe-row', { hasText: 'Weekly  Chores' }).click();
    await until(() => new URL(page.url()).searchParams.get('id'), { message: 'recipe id in the route' });
    // No printer address yet: no print control.
    await page.getByRole('button', { name: 'Download TXT' }).waitFor();
    assert.equal(await page.getByRole('button', { name: 'Print (Thermal)' }).count(), 0);

    // Rename.
    const view = page.locator('.recipes-view');
    await view.getByRole('button', { name: 'Rename' }).click();
    await view.getByRole('textbox', { name: 'Rename' }).fill('  Weekly Shop List ');
    await view.getByRole('textbox', { name: 'Rename' }).press('Enter');
    await page.locator('.detail-title', { hasText: 'Weekly Shop List' }).waitFor();
    await page.locator('.recipe-row', { hasText: '4 tasks' }).waitFor();

    // Tick one done: the backend has it.
    const oil = page.locator('.recipe-task', { hasText: 'Oil change' });
    assert.equal(await oil.locator('.muted').innerText(), 'Garage');
    await oil.locator('input').click();
    await oil.and(page.locator('.completed')).waitFor();
    const recipes = await api('GET', '/api/recipes');
    assert.equal(recipes[0].tasks.find((task) => task.title === 'Oil change').completed, true);

    // Download as text.
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Download TXT' }).click()]);
    assert.equal(download.suggestedFilename(), 'weekly_shop_list_checklist.txt');
    assert.equal(
      await readFile(await download.path(), 'utf8'),
      'RECIPE: Weekly Shop List\n========================\n\n' +
        '1. [ ] Buy milk (Kitchen)\n2. [ ] Chop onions (Kitchen)\n3. [x] Oil change (Garage)\n4. [ ] Sweep floor (Garage)\n',
    );

    // Print once a printer address is set (the Settings tab reloads the user settings).
    await api('POST', '/api/users/settings', { setting_key: 'thermal_printer_url', setting_value: agent.url });
    await page.locator('.nav-row', { hasText: 'Settings' }).click();
    await page.locator('.nav-row', { hasText: 'Recipes' }).click();
    await page.locator('.recipe-row', { hasText: 'Weekly Shop List' }).click();
    await page.getByRole('button', { name: 'Print (Thermal)' }).click();
    await page.locator('.dialog-box', { hasText: 'Print job queued successfully! Job ID:' }).waitFor();
    await answerDialog(page, 'OK');
    const [job] = await until(() => agent.jobs().length > 0 && agent.jobs(), { message: 'a print job at the agent', timeout: 15000 });
    assert.equal(job.body.title, 'Weekly Shop List');
    assert.match(job.body.recipe_url, /\/app\/recipes\?id=\d+$/);
    assert.deepEqual(job.body.items.map((item) => [item.title, item.completed]), [
      ['Buy milk', false], ['Chop onions', false], ['Oil change', true], ['Sweep floor', false],
    ]);
    assert.match(job.text, /\[x\] Oil change/);
    await context.close();
  });
});
