// The route guard, the stored language at start-up and tabs that survive a reload.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { registerAccount, signInThroughPage, startStack, storage } from './core-support.mjs';

let stack;
let account;
before(async () => {
  stack = await startStack();
  account = await registerAccount(stack.server.url);
});
after(() => stack?.stop());

describe('routing', () => {
  test('opening / signed out lands on /login; a stored locale of it shows "Accedi"', async () => {
    const context = await stack.browser.newContext();
    const page = await context.newPage();
    await page.goto(stack.app(''));
    await page.waitForURL(/\/app\/login$/);
    await page.getByRole('heading', { name: 'Login' }).waitFor();

    await page.evaluate(() => localStorage.setItem('locale', 'it'));
    await page.reload();
    await page.getByRole('heading', { name: 'Accedi' }).waitFor();
    assert.equal(await page.locator('.language-select').inputValue(), 'it');
    await context.close();
  });

  test('a share route signed in lands in the workspace; tabs survive a reload', async () => {
    const context = await stack.browser.newContext();
    const page = await context.newPage();
    await signInThroughPage(page, stack.app, account);

    await page.goto(stack.app('share/some-token'));
    await page.locator('.tab.active', { hasText: 'All Tasks' }).waitFor();
    assert.match(page.url(), /\/app\/(all-tasks)?$/);

    await page.goto(stack.app('trash'));
    await page.locator('.tab.active', { hasText: 'Trash Bin' }).waitFor();
    await page.locator('.tab', { hasText: 'All Tasks' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Pin Tab' }).click();
    await page.locator('.tab.pinned', { hasText: 'All Tasks' }).waitFor();

    await page.reload();
    await page.locator('.tab.active', { hasText: 'Trash Bin' }).waitFor();
    assert.deepEqual(await page.locator('.tab .tab-title').allInnerTexts(), ['All Tasks', 'Trash Bin']);
    assert.equal(await page.locator('.tab.pinned').count(), 1);
    assert.match(page.url(), /\/app\/trash$/);
    assert.equal(await storage(page, 'activeTabId'), 'trash');

    // Closing the active tab activates its left neighbour, and the address follows.
    await page.locator('.tab.active .tab-close').click();
    await page.waitForURL(/\/app\/all-tasks$/);
    await context.close();
  });

  test('a dark system preference shows the dark theme without storing it; no host module loads in a browser', async () => {
    const context = await stack.browser.newContext({ colorScheme: 'dark' });
    const page = await context.newPage();
    const scripts = [];
    page.on('request', (request) => {
      if (request.resourceType() === 'script') scripts.push(new URL(request.url()).pathname);
    });
    await page.goto(stack.app('login'));
    await page.getByRole('heading', { name: 'Login' }).waitFor();
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('dark')), true);
    assert.equal(await storage(page, 'theme'), null);

    await page.locator('.theme-toggle').click();
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('dark')), false);
    assert.equal(await storage(page, 'theme'), 'light');

    await signInThroughPage(page, stack.app, account);
    assert.ok(scripts.length > 0);
    assert.deepEqual(scripts.filter((path) => /\/(deepLinks|bridge)-/.test(path)), []);
    await context.close();
  });
});
