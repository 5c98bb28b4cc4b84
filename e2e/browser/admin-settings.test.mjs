// The Settings tab against a real server and the print agent: the printer address with its test
// print, the print controls following the field, and theme and language kept across a reload.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { answerDialog, asUser, openWorkspace, startWorkspaceStack, until } from './workspace-support.mjs';
import { startPrintAgent } from './print-agent-support.mjs';

let stack;
let agent;
before(async () => {
  stack = await startWorkspaceStack();
  agent = await startPrintAgent();
  await asUser(stack.call, stack.admin)('POST', '/api/recipes', { title: 'Empty list', task_ids: [] });
});
after(async () => {
  await agent?.stop();
  await stack?.stop();
});

const setting = async (key) =>
  (await asUser(stack.call, stack.admin)('GET', '/api/auth/me')).user.settings.find((s) => s.setting_key === key)?.setting_value;

async function openRecipe(page) {
  await page.locator('.tab', { hasText: 'Recipes' }).click();
  await page.locator('.recipe-row', { hasText: 'Empty list' }).click();
  await page.getByRole('button', { name: 'Download TXT' }).waitFor();
}

describe('settings', () => {
  test('printer address: saved, test page printed, print controls follow the field', async () => {
    const { page, context } = await openWorkspace(stack, stack.admin, 'recipes?id=1');
    await page.locator('.detail-title', { hasText: 'Empty list' }).waitFor();
    const print = page.getByRole('button', { name: 'Print (Thermal)' });
    assert.equal(await print.count(), 0);

    await page.locator('.nav-row', { hasText: 'Settings' }).click();
    const field = page.getByLabel('Thermal Printer API URL');
    await field.fill('   ');
    await openRecipe(page);
    assert.equal(await print.count(), 0, 'an address of spaces counts as none');

    await page.locator('.tab', { hasText: 'Settings' }).click();
    await field.fill(`  ${agent.url} `);
    await openRecipe(page);
    await print.waitFor(); // follows the unsaved edit

    // Showing the settings again reloads them: the field shows the stored (empty) address.
    await Promise.all([
      page.waitForResponse((res) => res.url().endsWith('/api/auth/me')),
      page.locator('.tab', { hasText: 'Settings' }).click(),
    ]);
    await until(async () => (await field.inputValue()) === '', { message: 'the stored address in the field' });
    await field.fill(`  ${agent.url} `);
    await page.locator('.printer-settings').getByRole('button', { name: 'Save' }).click();
    await page.locator('.dialog-box', { hasText: 'Printer settings saved successfully' }).waitFor();
    await answerDialog(page, 'OK');
    assert.equal(await setting('thermal_printer_url'), agent.url);

    await page.getByRole('button', { name: 'Send Test Print' }).click();
    const message = page.locator('.dialog-box', { hasText: 'Test print queued successfully! Job ID:' });
    await message.waitFor();
    await answerDialog(page, 'OK');
    const [job] = await until(() => agent.jobs().length > 0 && agent.jobs(), { message: 'the test page at the agent', timeout: 15000 });
    assert.equal(job.body.title, 'Test print');
    assert.match(job.text, /Test print/);
    assert.match(agent.console(), /job-1/);
    await context.close();
  });

  test('theme and language are switched at once and kept after a reload', async () => {
    const { page, context } = await openWorkspace(stack, stack.admin, 'settings');
    const dark = () => page.evaluate(() => document.documentElement.classList.contains('dark'));
    const wasDark = await dark();
    await page.getByRole('button', { name: wasDark ? 'Switch to Light Mode' : 'Switch to Dark Mode' }).click();
    assert.equal(await dark(), !wasDark);
    await page.getByLabel('Language').selectOption('it');
    await page.locator('.settings-view h1', { hasText: 'Impostazioni' }).waitFor();
    // Texts outside the catalog stay as they are.
    await page.getByRole('heading', { name: 'Gestione Priorità' }).waitFor();

    await page.reload();
    await page.locator('.settings-view h1', { hasText: 'Impostazioni' }).waitFor();
    assert.equal(await dark(), !wasDark);
    assert.equal(await page.getByLabel('Lingua').inputValue(), 'it');
    await context.close();
  });
});
