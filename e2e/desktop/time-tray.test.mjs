// The tray title follows the timers started in the window: the first timer's title and time, the
// count when two run, the product name when none runs, on with the window closed (when the page
// itself stays still), and at once after signing out.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { apiClient, serverBinary, signUp, startServer } from '../lib/server.mjs';
import { launchHost, makeHome, startTrayWatcher, waitUntil } from './lib/host.mjs';

const skip = existsSync(serverBinary) ? false : `tarnel-server is not built at ${serverBinary}`;

describe('tray title of the running timers', { skip }, () => {
  let server;
  let watcher;
  let host;
  let account;

  before(async () => {
    server = await startServer();
    const call = apiClient(server.url);
    account = await signUp(call);
    const post = (path, body) => call('POST', path, { token: account.token, body });
    const { folder } = (await post('/api/folders', { title: 'Clients' })).body;
    await post(`/api/folders/${folder.id}/tasks`, { title: 'Write report' });
    await post(`/api/folders/${folder.id}/tasks`, { title: 'Call back' });
    watcher = await startTrayWatcher();
    host = await launchHost({ home: makeHome(), watcher });
    await host.signIn(server.url, account);
  });
  after(async () => {
    await host?.stop();
    watcher?.stop();
    await server?.stop();
  });

  const title = () => host.tray.get('Title');
  /** Waits at most two seconds for the tray title to match. */
  const titleBecomes = (pattern) =>
    waitUntil(async () => pattern.test(await title()), { timeout: 2000, what: `the tray title to match ${pattern}` });
  const clickRowButton = (task, label) =>
    host.driver.execute(
      `const row = [...document.querySelectorAll('.task-row')].find((r) => r.querySelector('.task-title').textContent === arguments[0]);
       row.querySelector('button[aria-label="' + arguments[1] + '"]').click();`,
      [task, label],
    );

  test('starting and stopping timers in the window changes the tray title within two seconds', async () => {
    const { driver } = host;
    await driver.click(await driver.find('.tree-row'));
    await driver.waitFor(`return document.querySelectorAll('.task-row').length === 2`, { what: 'the folder view' });
    assert.equal(await title(), '   Tarnel');

    await clickRowButton('Write report', 'Start Tracking Time');
    await titleBecomes(/^ {3}Write report \(00:00:0\d\)$/);
    await clickRowButton('Call back', 'Start Tracking Time');
    await titleBecomes(/^ {3}\(2\)$/);

    await clickRowButton('Call back', 'Pause Tracking Time');
    await titleBecomes(/^ {3}Write report \(00:00:\d\d\)$/);
    await clickRowButton('Write report', 'Pause Tracking Time');
    await titleBecomes(/^ {3}Tarnel$/);
  });

  test('with the window closed the tray title goes on while the page stays still; shown again, its clocks are current', async () => {
    const { driver } = host;
    const trayClock = async () => {
      const match = /\((\d\d):(\d\d):(\d\d)\)$/.exec(await title());
      return match ? Number(match[1]) * 3600 + Number(match[2]) * 60 + Number(match[3]) : null;
    };
    await clickRowButton('Write report', 'Start Tracking Time');
    await titleBecomes(/^ {3}Write report \(/);

    await host.requestClose();
    await waitUntil(async () => (await host.xwindows({ visible: true })).length === 0, { what: 'the window to hide' });
    await driver.waitFor(`return document.visibilityState === 'hidden'`, { what: 'the page to be hidden' });
    await driver.execute(`window.__e2eChanges = 0;
      new MutationObserver((records) => { window.__e2eChanges += records.length; })
        .observe(document, { subtree: true, childList: true, characterData: true, attributes: true });`);
    const from = await trayClock();
    await waitUntil(async () => (await trayClock()) >= from + 3, { timeout: 6000, what: 'the tray clock to go on' });
    assert.equal(await driver.execute('return window.__e2eChanges'), 0);

    await host.tray.activate();
    await driver.waitFor(`return document.visibilityState === 'visible'`, { what: 'the page to be shown' });
    const [shown, tray] = [await driver.execute(`return document.querySelector('.timer-clock .clock-text').textContent.trim()`), await trayClock()];
    const [minutes, seconds] = shown.split(':').map(Number);
    assert.ok(Math.abs(minutes * 60 + seconds - tray) <= 1, `the sidebar shows ${shown}, the tray ${tray} s`);
    await clickRowButton('Write report', 'Pause Tracking Time');
    await titleBecomes(/^ {3}Tarnel$/);
  });

  test('signing out clears the tray title at once', async () => {
    const { driver } = host;
    await clickRowButton('Write report', 'Start Tracking Time');
    await titleBecomes(/^ {3}Write report/);
    await driver.execute(`[...document.querySelectorAll('.nav-row')].find((b) => b.textContent.trim() === 'Settings').click()`);
    await driver.waitFor(`return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Logout')`, { what: 'the settings tab' });
    await driver.execute(`[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Logout').click()`);
    await titleBecomes(/^ {3}Tarnel$/);
    await driver.waitFor(`return location.pathname === '/app/login'`, { what: 'the sign-in page' });
  });
});
