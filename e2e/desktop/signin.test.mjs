// The host against a real tarnel-server: signing in from inside the window (a cross-origin page
// talking to the API) and a deep link that opens a folder tab in the signed-in workspace.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { apiClient, serverBinary, signUp, startServer } from '../lib/server.mjs';
import { launchAgain, launchHost, makeHome, repoRoot, startTrayWatcher } from './lib/host.mjs';

const run = promisify(execFile);
const skip = existsSync(serverBinary) ? false : `tarnel-server is not built at ${serverBinary}`;

describe('signed in against tarnel-server', { skip }, () => {
  let server;
  let watcher;
  let host;
  let home;
  let account;

  before(async () => {
    server = await startServer();
    account = await signUp(apiClient(server.url));
    watcher = await startTrayWatcher();
    home = makeHome();
    host = await launchHost({ home, watcher });
  });
  after(async () => {
    await host?.stop();
    watcher?.stop();
    await server?.stop();
  });

  test('the user points the host at the server and signs in from the window', async () => {
    const { driver } = host;
    await driver.waitFor(`return document.querySelector('#desktop-api-url') !== null`, { what: 'the sign-in page' });
    const address = await driver.find('#desktop-api-url');
    await driver.clear(address);
    await driver.type(address, server.url);
    await driver.execute(`window.__e2eBeforeSave = true`);
    await driver.click(await driver.find('.desktop-address-row button'));
    // The page saves the address, then reloads to use it.
    await driver.waitFor(
      `return localStorage.getItem('desktop_api_url') === arguments[0] && !window.__e2eBeforeSave &&
        document.querySelector('#login-password') !== null`,
      { args: [server.url], what: 'the page to reload with the saved backend address' },
    );

    await driver.type(await driver.find('#login-email'), account.email);
    await driver.type(await driver.find('#login-password'), account.password);
    await driver.click(await driver.find('form button[type="submit"]'));
    // The workspace opens on its active tab, the task overview for a new user.
    await driver.waitFor(
      `return localStorage.getItem('token') && location.pathname.startsWith('/app/') &&
        !['/app/login', '/app/register'].includes(location.pathname) && document.body.innerText.includes('All Tasks')`,
      { what: 'the workspace after signing in' },
    );
    const user = JSON.parse(await driver.execute(`return localStorage.getItem('user')`));
    assert.equal(user.email, account.email);
    mkdirSync(join(repoRoot, 'build', 'test-logs'), { recursive: true });
    await run('import', ['-window', 'root', join(repoRoot, 'build', 'test-logs', 'desktop-workspace.png')]);
  });

  test('a second launch with tarnel://folder/42/ opens the folder tab in the running host', async () => {
    const { driver } = host;
    await driver.waitFor(`return localStorage.getItem('token')`, { what: 'a session' });
    assert.equal(await launchAgain(home, ['tarnel://folder/42/']), 0);
    await driver.waitFor(`return localStorage.getItem('activeTabId') === 'folder_42'`, { what: 'the folder tab' });
    const tabs = JSON.parse(await driver.execute(`return localStorage.getItem('tabs')`));
    const tab = tabs.find((t) => t.id === 'folder_42');
    assert.equal(tab.type, 'folder');
    assert.equal(tab.params.folderId, 42);
    assert.equal(tab.title, 'Folder #42');  // there is no such folder: the fallback title
  });
});
