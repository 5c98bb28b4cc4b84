// Shared set-up of the client-core browser tests: a real server serving the built client, a real
// Chromium, and a few page helpers.
import { startServer } from '../lib/server.mjs';
import { launchBrowser } from '../lib/browser.mjs';

export async function startStack() {
  const server = await startServer();
  const browser = await launchBrowser();
  return {
    server,
    browser,
    app: (path = '') => `${server.url}/app/${path.replace(/^\//, '')}`,
    async stop() {
      await browser.close();
      await server.stop();
    },
  };
}

export const uniqueEmail = () => `user${Date.now().toString(36)}${Math.random().toString(36).slice(2, 6)}@example.com`;

/** Registers through the API of the server (for tests that start signed up). */
export async function registerAccount(url, { name = 'Test User', email = uniqueEmail(), password = 'correct horse 1' } = {}) {
  const res = await fetch(`${url}/api/auth/register`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ name, email, password }),
  });
  if (!res.ok) throw new Error(`register failed: ${res.status} ${await res.text()}`);
  return { email, password };
}

export async function signInThroughPage(page, app, { email, password }) {
  await page.goto(app('login'));
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password').fill(password);
  await page.locator('form button[type="submit"]').click();
  await page.locator('.tab.active').waitFor();
}

export const storage = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
