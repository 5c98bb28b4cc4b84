// The entry page served by tarnel-server: title, mount element, icon fonts, and nothing fetched
// from outside this machine.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer } from '../lib/server.mjs';
import { launchBrowser } from '../lib/browser.mjs';

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test('opens /app/ with its title, mount element and both icon fonts, all from this machine', async () => {
  const page = await browser.newPage();
  const requested = [];
  page.on('request', (req) => requested.push(req.url()));
  await page.goto(`${server.url}/app/`);
  assert.equal(await page.title(), 'Tarnel Workspace');
  assert.equal(await page.locator('#app').count(), 1);
  await page.waitForFunction(() => document.querySelector('.ph') !== null);
  // A font loads when a glyph of it is drawn: draw one of each weight and wait for both.
  await page.evaluate(() => {
    for (const cls of ['ph ph-star', 'ph-fill ph-star']) {
      const i = document.createElement('i');
      i.className = cls;
      document.body.appendChild(i);
    }
  });
  await page.waitForFunction(() => {
    const loaded = [...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family.replace(/"/g, ''));
    return loaded.includes('Phosphor') && loaded.includes('Phosphor-Fill');
  });
  const outside = requested.filter((u) => !u.startsWith(server.url) && !u.startsWith('data:'));
  assert.deepEqual(outside, []);
  assert.ok(requested.some((u) => u.endsWith('.woff2')), 'no icon font was requested');
  await page.close();
});
