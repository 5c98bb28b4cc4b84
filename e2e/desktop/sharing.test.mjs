// Sharing from the desktop host: a member publishes a binder from its item menu and copies the
// link; the copy is an address of the backend that anyone can open, and visitors in Chromium who
// never signed in open it on a phone-sized and a desktop-sized page and deposit documents, which
// the member then finds in the binder. Screenshots of the dialog (both themes) and of the
// visitors' pages go to build/test-logs.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from '../lib/browser.mjs';
import { apiClient, serverBinary, signUp, startServer } from '../lib/server.mjs';
import { launchHost, makeHome, readClipboard, repoRoot, screenshotDisplay, startTrayWatcher } from './lib/host.mjs';

const skip = existsSync(serverBinary) ? false : `tarnel-server is not built at ${serverBinary}`;
const shots = join(repoRoot, 'build', 'test-logs');

describe('a binder shared from the desktop host', { skip }, () => {
  let server;
  let watcher;
  let host;
  let browser;
  let member;
  const scratch = mkdtempSync(join(tmpdir(), 'tarnel-desktop-share-'));

  before(async () => {
    mkdirSync(shots, { recursive: true });
    server = await startServer();
    const call = apiClient(server.url);
    await signUp(call, { name: 'Ada Admin' });  // the first account is the admin; the next are members
    member = await signUp(call, { name: 'Mia Member' });
    const post = async (path, body) => (await call('POST', path, { token: member.token, body })).body;
    const { folder } = await post('/api/folders', { title: 'Supplier onboarding' });
    await post(`/api/folders/${folder.id}/binders`, { title: 'Signed contracts', description: 'One PDF per supplier' });
    watcher = await startTrayWatcher();
    host = await launchHost({ home: makeHome(), watcher });
    await host.signIn(server.url, member);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await host?.stop();
    watcher?.stop();
    await server?.stop();
    rmSync(scratch, { recursive: true, force: true });
  });

  /** Opens the folder and the binder card's item menu (a right click), then its Share entry. */
  async function openShareDialog() {
    const { driver } = host;
    await driver.execute(`document.querySelector('.tree-row').click()`);
    const card = `.doc-card[data-item-type="binder"]`;
    await driver.waitFor(`return document.querySelector(arguments[0]) !== null`, { args: [card], what: 'the binder card' });
    await host.mouseClick(card, { button: 3 });
    await driver.waitFor(`return [...document.querySelectorAll('.context-menu-item')].some((b) => b.textContent.trim() === 'Share')`, {
      what: 'the item menu',
    });
    await driver.execute(`[...document.querySelectorAll('.context-menu-item')].find((b) => b.textContent.trim() === 'Share').click()`);
    await driver.waitFor(`return document.querySelector('.share-modal') && !document.querySelector('.share-modal .share-loading')`, {
      what: 'the share dialog',
    });
  }

  const linkShown = () =>
    host.driver.waitFor(`return document.querySelector('#share-link')?.value`, { what: 'the share link in the dialog' });

  /** A visitor in a fresh context (no session, no storage) deposits two documents. */
  async function visit(link, { width, colorScheme, names, total }) {
    const context = await browser.newContext({ viewport: { width, height: 800 }, colorScheme });
    try {
      const page = await context.newPage();
      page.on('pageerror', (error) => console.error('visitor page error:', error.message));
      await page.goto(link);
      await page.getByRole('heading', { name: 'Signed contracts' }).waitFor();
      const files = names.map((name) => {
        const path = join(scratch, name);
        writeFileSync(path, `%PDF-1.4 ${name}`);
        return path;
      });
      const [chooser] = await Promise.all([
        page.waitForEvent('filechooser'),
        page.getByRole('button', { name: /Select or drag files here/ }).click(),
      ]);
      await chooser.setFiles(files);
      await page.getByText(`Attached Documents (${total})`).waitFor({ timeout: 15000 });
      for (const name of names) await page.getByRole('article').getByText(name, { exact: true }).waitFor();
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `the page fits ${width} px`);
      assert.equal(await page.evaluate(() => localStorage.getItem('token')), null);
      await page.locator('.deposits').waitFor({ state: 'detached' });  // the uploads panel clears itself
      await page.screenshot({ path: join(shots, `desktop-share-visitor-${width}-${colorScheme}.png`), fullPage: true });
    } finally {
      await context.close();
    }
  }

  test('a member shares a binder from its item menu, copies the link, and visitors deposit into it', async () => {
    const { driver } = host;
    await openShareDialog();
    await driver.execute(`[...document.querySelectorAll('.share-modal label')].find((l) => l.textContent.includes('Enable File Deposit')).click()`);
    await driver.execute(`[...document.querySelectorAll('.share-modal button')].find((b) => b.textContent.trim() === 'Generate Public Link').click()`);
    const link = await linkShown();
    // Built on the backend's origin, never on the host's own scheme that nobody else can open.
    assert.match(link, new RegExp(`^${server.url}/app/share/[\\w-]+$`));
    await screenshotDisplay(join(shots, 'desktop-share-dialog-light.png'));

    // The theme changed in the settings, the dialog opened again shows the same link; its Copy
    // button (a real click: the clipboard needs a user's gesture) puts it on the display's clipboard.
    await driver.execute(`document.querySelector('.share-backdrop').click()`);
    await driver.execute(`[...document.querySelectorAll('.nav-row')].find((b) => b.textContent.trim() === 'Settings').click()`);
    await driver.waitFor(`return document.querySelector('.theme-toggle') !== null`, { what: 'the settings tab' });
    await driver.execute(`document.querySelector('.theme-toggle').click()`);
    await openShareDialog();
    assert.equal(await linkShown(), link);
    await driver.click(await driver.find('.share-modal .copy-button'));
    await driver.waitFor(`return document.querySelector('.share-modal .copy-button').textContent.trim() === 'Copied'`, {
      what: 'the link to be copied',
    });
    assert.equal(await readClipboard(), link);
    await screenshotDisplay(join(shots, 'desktop-share-dialog-dark.png'));

    await visit(link, { width: 360, colorScheme: 'light', names: ['acme-contract.pdf', 'acme-annex.pdf'], total: 2 });
    await visit(link, { width: 1280, colorScheme: 'dark', names: ['globex-contract.pdf', 'globex-annex.pdf'], total: 4 });

    // The member, after a reload, finds all four in the binder's drawer.
    await driver.execute(`document.querySelector('.share-backdrop').click(); window.__e2eBeforeReload = true; location.reload()`);
    await driver.waitFor(`return !window.__e2eBeforeReload && document.querySelector('.tree-row') !== null`, {
      what: 'the workspace, reloaded',
    });
    await driver.execute(`document.querySelector('.tree-row').click()`);
    await driver.waitFor(`return document.querySelector('.doc-card[data-item-type="binder"]')?.textContent.includes('4 files')`, {
      what: 'the binder card to count four documents',
    });
    await driver.execute(`document.querySelector('.doc-card[data-item-type="binder"]').click()`);
    const names = await driver.waitFor(
      `const names = [...document.querySelectorAll('.binder-document strong')].map((s) => s.textContent.trim());
       return names.length === 4 && names.sort()`,
      { what: 'the four documents in the binder drawer' },
    );
    assert.deepEqual(names, ['acme-annex.pdf', 'acme-contract.pdf', 'globex-annex.pdf', 'globex-contract.pdf']);
  });
});
