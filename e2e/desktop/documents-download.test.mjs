// Documents downloaded inside the desktop host land in the download folder, byte for byte, and
// never leave the window for the system browser (whose address would carry the session's token).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { apiClient, serverBinary, signUp, startServer } from '../lib/server.mjs';
import { launchHost, makeHome, startTrayWatcher, waitUntil } from './lib/host.mjs';

const skip = existsSync(serverBinary) ? false : `tarnel-server is not built at ${serverBinary}`;

/** A home whose default browser only notes the addresses it is given. */
function homeWithBrowser() {
  const home = makeHome();
  const apps = join(home, '.local/share/applications');
  mkdirSync(apps, { recursive: true });
  const browser = join(home, 'e2e-browser');
  writeFileSync(browser, `#!/bin/sh\necho "$1" >> ${home}/opened.txt\n`, { mode: 0o755 });
  writeFileSync(
    join(apps, 'e2e-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=E2E Browser\nExec=${browser} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`,
  );
  writeFileSync(
    join(home, '.config/mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=e2e-browser.desktop\nx-scheme-handler/https=e2e-browser.desktop\n',
  );
  return home;
}

describe('document downloads in the desktop host', { skip }, () => {
  let server;
  let watcher;
  let host;
  let home;
  const scan = randomBytes(300 * 1024);
  const receipt = Buffer.from('Receipt 2026-03\nTotal: 42.00\n');

  before(async () => {
    server = await startServer();
    const call = apiClient(server.url);
    const account = await signUp(call);
    const post = (path, body) => call('POST', path, { token: account.token, body });
    const upload = async (path, bytes, name) => {
      const form = new FormData();
      form.append('file', new Blob([bytes]), name);
      const res = await fetch(server.url + path, { method: 'POST', headers: { Authorization: `Bearer ${account.token}` }, body: form });
      assert.ok(res.ok, `upload to ${path}: ${res.status}`);
    };
    const { folder } = (await post('/api/folders', { title: 'Paperwork' })).body;
    const { file } = (await post(`/api/folders/${folder.id}/files`, { title: 'Passport scan', description: '' })).body;
    const { binder } = (await post(`/api/folders/${folder.id}/binders`, { title: 'Receipts', description: '' })).body;
    await upload(`/api/files/${file.id}/upload`, scan, 'passport scan.bin');
    await upload(`/api/binders/${binder.id}/upload`, receipt, 'march.txt');

    watcher = await startTrayWatcher();
    home = homeWithBrowser();
    host = await launchHost({ home, watcher });
    await host.signIn(server.url, account);
  });
  after(async () => {
    await host?.stop();
    watcher?.stop();
    await server?.stop();
  });

  const saved = (name) => join(home, 'Downloads', name);
  const landed = (name, bytes) =>
    waitUntil(() => existsSync(saved(name)) && readFileSync(saved(name)).equals(bytes), { what: `${name} in the download folder` });

  test('a file card and a binder document download into the download folder, not the browser', async () => {
    const { driver } = host;
    // Clicks go through the page: WebDriver finds the controls not interactable in the small window.
    await driver.execute(`document.querySelector('.tree-row').click()`);
    await driver.waitFor(`return document.querySelector('.doc-card [aria-label="Download File"]') !== null`, { what: 'the file card' });
    await driver.execute(`document.querySelector('.doc-card [aria-label="Download File"]').click()`);
    await landed('passport scan.bin', scan);

    await driver.execute(`[...document.querySelectorAll('.doc-card')].find((c) => c.textContent.includes('Receipts')).click()`);
    await driver.waitFor(`return document.querySelector('.binder-document [aria-label="Scarica File"]') !== null`, { what: 'the binder drawer' });
    await driver.execute(`document.querySelector('.binder-document [aria-label="Scarica File"]').click()`);
    await landed('march.txt', receipt);

    assert.equal(existsSync(join(home, 'opened.txt')) ? readFileSync(join(home, 'opened.txt'), 'utf8') : '', '');
    assert.equal(await driver.execute('return location.origin'), 'tarnel-app://localhost');
  });
});
