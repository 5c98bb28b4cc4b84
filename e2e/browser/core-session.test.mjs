// Registration, sign-in, the workspace frame and sign-out, in a real browser against a real server.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startStack, storage, uniqueEmail } from './core-support.mjs';

let stack;
before(async () => {
  stack = await startStack();
});
after(() => stack?.stop());

describe('session', () => {
  test('register, sign in, land on All Tasks, sign out keeping language and theme', async () => {
    const context = await stack.browser.newContext();
    const page = await context.newPage();
    const email = uniqueEmail();
    const password = 'correct horse 1';

    await page.goto(stack.app('register'));
    await page.getByLabel('Name').fill('Ada Lovelace');
    await page.getByLabel('Email').fill(email);
    await page.getByLabel('Password').fill(password);
    await page.getByRole('button', { name: 'Register', exact: true }).click();
    await page.locator('.alert-success').waitFor();
    assert.equal(await page.locator('form').count(), 0, 'the form is removed after success');
    await page.waitForURL(/\/app\/login$/);

    // Preferences chosen before signing in: dark theme, Italian.
    const themeWasDark = await page.evaluate(() => document.documentElement.classList.contains('dark'));
    await page.locator('.theme-toggle').click();
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('dark')), !themeWasDark);
    const theme = await storage(page, 'theme');
    await page.locator('.language-select').selectOption('it');
    await page.getByRole('heading', { name: 'Accedi' }).waitFor();

    await page.getByLabel('Email').fill(email);
    await page.getByLabel('Password').fill(password);
    const [login] = await Promise.all([
      page.waitForRequest((request) => request.url().endsWith('/api/auth/login')),
      page.locator('form button[type="submit"]').click(),
    ]);
    assert.equal(login.headers()['accept-language'], 'it');
    await page.locator('.tab.active', { hasText: 'All Tasks' }).waitFor();
    assert.match(page.url(), /\/app\/(all-tasks)?$/);
    assert.ok(await storage(page, 'token'));
    assert.equal(JSON.parse(await storage(page, 'user')).email, email);
    assert.equal(await page.locator('.preference-controls').count(), 0, 'signed-in pages have no floating controls');

    await page.goto(stack.app('settings'));
    await page.getByRole('button', { name: 'Logout' }).click();
    await page.waitForURL(/\/app\/login$/);
    await page.getByRole('heading', { name: 'Accedi' }).waitFor();
    assert.equal(await storage(page, 'token'), null);
    assert.equal(await storage(page, 'tabs'), null);
    assert.equal(await storage(page, 'locale'), 'it');
    assert.equal(await storage(page, 'theme'), theme);
    await context.close();
  });

  test('wrong credentials show the backend error and keep the fields', async () => {
    const context = await stack.browser.newContext();
    const page = await context.newPage();
    await page.goto(stack.app('login'));
    await page.getByLabel('Email').fill('nobody@example.com');
    await page.getByLabel('Password').fill('wrong password');
    await page.locator('form button[type="submit"]').click();
    const alert = page.locator('.alert-error');
    await alert.waitFor();
    assert.ok((await alert.innerText()).trim().length > 0);
    assert.equal(await page.getByLabel('Email').inputValue(), 'nobody@example.com');
    await alert.getByRole('button', { name: 'Close' }).click();
    await alert.waitFor({ state: 'detached' });
    await context.close();
  });
});
