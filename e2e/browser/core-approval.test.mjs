// Registering on a server that admits newcomers after an administrator's approval: the page
// shows the server's own message, and signing in says why it is refused.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startServer } from '../lib/server.mjs';
import { launchBrowser } from '../lib/browser.mjs';
import { registerAccount, uniqueEmail } from './core-support.mjs';

let server;
let browser;
before(async () => {
  server = await startServer({ registration: 'approval' });
  browser = await launchBrowser();
  await registerAccount(server.url, { name: 'Owner' }); // the first account administers the server
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test('a newcomer is told to wait for approval, and sign-in says so too', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const app = (path) => `${server.url}/app/${path}`;
  const email = uniqueEmail();
  await page.goto(app('register'));
  await page.getByLabel('Name').fill('New Colleague');
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password').fill('correct horse 1');
  await page.getByRole('button', { name: 'Register', exact: true }).click();
  const success = page.locator('.alert-success');
  await success.waitFor();
  assert.match(await success.innerText(), /An administrator must approve your account before you can sign in/);
  await page.waitForURL(/\/app\/login$/);

  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password').fill('correct horse 1');
  await page.locator('form button[type="submit"]').click();
  const refusal = page.locator('.alert-error');
  await refusal.waitFor();
  assert.match(await refusal.innerText(), /awaiting an administrator's approval/);
  assert.equal(await page.evaluate(() => localStorage.getItem('token')), null);
  await context.close();
});
