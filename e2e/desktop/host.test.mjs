// The desktop host as a user meets it: its window with the client, its tray, the bridge the page
// uses, deep links, local storage across restarts, downloads and outside links.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { launchAgain, launchHost, makeHome, repoRoot, startTrayWatcher, waitUntil } from './lib/host.mjs';

const run = promisify(execFile);
const shots = join(repoRoot, 'build', 'test-logs');
let watcher;

before(async () => {
  watcher = await startTrayWatcher();
});
after(() => watcher.stop());

async function signInPage(host) {
  return host.driver.waitFor(
    `return location.pathname === '/app/login' && document.querySelector('#login-password') !== null`,
    { what: 'the sign-in page' },
  );
}

describe('window and page', () => {
  let host;
  before(async () => {
    host = await launchHost({ home: makeHome(), watcher });
  });
  after(() => host.stop());

  test('shows the client sign-in page, served from the embedded assets, in a window titled Tarnel', async () => {
    await signInPage(host);
    const page = await host.driver.execute(`return { origin: location.origin, title: document.title,
      styled: getComputedStyle(document.body).margin !== '' && document.styleSheets.length > 0 }`);
    assert.equal(page.origin, 'tarnel-app://localhost');
    assert.equal(page.title, 'Tarnel Workspace');
    assert.ok(page.styled);
    assert.deepEqual(await host.invoke('window_title', {}), { ok: true, value: 'Tarnel' });
    assert.deepEqual(await host.invoke('window_inner_size', {}), { ok: true, value: { width: 1100, height: 800 } });
    mkdirSync(shots, { recursive: true });
    await run('import', ['-window', 'root', join(shots, 'desktop-sign-in.png')]);
  });

  test('a close request hides the window, a left click on the tray brings back the same page, a second hides it', async () => {
    await signInPage(host);
    await host.driver.execute(`document.querySelector('#login-email').value = 'kept@example.org'; window.__e2eMark = 42;`);
    assert.equal((await host.xwindows({ visible: true })).length, 1);

    await host.requestClose();
    await waitUntil(async () => (await host.xwindows({ visible: true })).length === 0, { what: 'the window to hide' });
    assert.deepEqual(await host.invoke('window_is_visible', {}), { ok: true, value: false });

    await host.tray.activate();
    await waitUntil(async () => (await host.xwindows({ visible: true })).length === 1, { what: 'the window to show' });
    const state = await host.driver.execute(`return [window.__e2eMark, document.querySelector('#login-email').value]`);
    assert.deepEqual(state, [42, 'kept@example.org']);

    await host.tray.activate();
    await waitUntil(async () => (await host.xwindows({ visible: true })).length === 0, { what: 'the window to hide' });
    await host.tray.click('Mostra Finestra');
    await waitUntil(async () => (await host.xwindows({ visible: true })).length === 1, { what: 'the window to show' });
  });

  test('the native text prompt and the clipboard work for the page', async () => {
    await signInPage(host);
    await host.driver.execute(`const b = document.createElement('button');
      b.id = 'e2e-copy'; b.textContent = 'copy'; b.style = 'position:fixed;top:0;left:0;z-index:99999;padding:10px';
      b.onclick = () => navigator.clipboard.writeText('copied text')
        .then(() => navigator.clipboard.readText())
        .then((text) => { window.__e2eClip = text; }, (error) => { window.__e2eClip = 'failed: ' + error; });
      document.body.appendChild(b);`);
    await host.driver.click(await host.driver.find('#e2e-copy'));
    assert.equal(await host.driver.waitFor('return window.__e2eClip', { what: 'the clipboard' }), 'copied text');
    await host.driver.execute(`document.getElementById('e2e-copy').remove()`);

    await host.driver.execute(`setTimeout(() => { window.__e2eAnswer = prompt('Task title?', ''); }, 0)`);
    assert.equal(await waitUntil(() => host.driver.cmd('GET', '/alert/text'), { what: 'the prompt' }), 'Task title?');
    await host.driver.cmd('POST', '/alert/text', { text: 'Report' });
    await host.driver.cmd('POST', '/alert/accept', {});
    assert.equal(await host.driver.waitFor('return window.__e2eAnswer', { what: 'the answer' }), 'Report');
  });

  test('the page may call only the permitted commands, and every call is answered', async () => {
    const refused = await host.invoke('window_close', {});
    assert.deepEqual(refused, { ok: false, error: 'command window_close is not allowed for this window' });
    assert.deepEqual(await host.invoke('no_such_command', {}), { ok: false, error: 'unknown command no_such_command' });
    assert.deepEqual(await host.invoke('app_get_version', {}), { ok: true, value: '0.1.0' });
    assert.equal((await host.xwindows({ visible: true })).length, 1);
  });
});

describe('tray', () => {
  let host;
  before(async () => {
    host = await launchHost({ home: makeHome(), watcher });
  });
  after(() => host.stop());

  test('registers item main with its 32x32 icon, the title "   Tarnel" and the two menu entries', async () => {
    assert.equal(await host.tray.get('Id'), 'main');
    assert.equal(await host.tray.get('Title'), '   Tarnel');
    assert.equal(await host.tray.get('ItemIsMenu'), false);
    assert.deepEqual(await host.tray.get('IconPixmap'), [[32, 32, 4096]]);
    const menu = await host.tray.menu();
    assert.deepEqual(
      menu.map(({ label, enabled, visible }) => ({ label, enabled, visible })),
      [
        { label: 'Mostra Finestra', enabled: true, visible: true },
        { label: 'Esci', enabled: true, visible: true },
      ],
    );
  });

  test('update_tray_timer from the page sets the title and label; a malformed call changes nothing', async () => {
    await signInPage(host);
    const cases = [
      [{ label: 'Report', timeString: '01:02:03', activeCount: 1 }, '   Report (01:02:03)'],
      [{ label: 'Report', timeString: '01:02:04', activeCount: 3 }, '   (3)'],
      [{ label: '', timeString: '', activeCount: 0 }, '   Tarnel'],
      [{ label: 'Report', timeString: '01:02:05', activeCount: 1 }, '   Report (01:02:05)'],
    ];
    for (const [args, title] of cases) {
      assert.deepEqual(await host.invoke('update_tray_timer', args), { ok: true, value: null });
      assert.equal(await host.tray.get('Title'), title);
      assert.equal(await host.tray.get('XAyatanaLabel'), title);
    }
    const bad = [
      [{ timeString: '00:00:01', activeCount: 1 }, 'label'],
      [{ label: 7, timeString: '00:00:01', activeCount: 1 }, 'label'],
      [{ label: 'x', timeString: '00:00:01', activeCount: -1 }, 'activeCount'],
      [{ label: 'x', timeString: '00:00:01', activeCount: 1.5 }, 'activeCount'],
      [{ label: 'x', timeString: '00:00:01', activeCount: 'two' }, 'activeCount'],
    ];
    for (const [args, argument] of bad) {
      const reply = await host.invoke('update_tray_timer', args);
      assert.equal(reply.ok, false);
      assert.match(reply.error, new RegExp(`update_tray_timer.*"${argument}"`));
    }
    assert.equal(await host.tray.get('Title'), '   Report (01:02:05)');
  });

  test('"Esci" ends the host with exit code 0 while a timer shows in the title', async () => {
    assert.equal(await host.tray.get('Title'), '   Report (01:02:05)');
    const status = await host.quit();
    assert.deepEqual(status, { code: 0, signal: null });
  });
});

describe('deep links', () => {
  test('the launch link is kept for the client and a second launch hands its link to the running host', async () => {
    const home = makeHome();
    const host = await launchHost({ home, watcher, args: ['tarnel://note/7'] });
    try {
      await signInPage(host);
      assert.deepEqual(await host.invoke('deep_link_get_current', {}), { ok: true, value: ['tarnel://note/7'] });

      // The page listens as the client does, then the system opens another link.
      await host.driver.executeAsync(`const done = arguments[0];
        window.__e2eLinks = [];
        const handler = window.__TARNEL__.registerCallback((event) => window.__e2eLinks.push(event));
        window.__TARNEL__.invoke('event_listen', { event: 'deep-link-new-url', target: { kind: 'Any' }, handler })
          .then(done, done);`);
      assert.equal(await launchAgain(home, ['tarnel://folder/42/']), 0);
      const events = await host.driver.waitFor('return window.__e2eLinks.length && window.__e2eLinks', {
        what: 'the new-URL event',
      });
      assert.equal(events.length, 1);
      assert.equal(events[0].event, 'deep-link-new-url');
      assert.deepEqual(events[0].payload, ['tarnel://folder/42/']);
      assert.deepEqual(await host.invoke('deep_link_get_current', {}), { ok: true, value: ['tarnel://folder/42/'] });
      assert.equal(await host.tray.get('Title'), '   Tarnel');
    } finally {
      await host.stop();
    }
  });
});

describe('local storage', () => {
  test('survives a restart of the host', async () => {
    const home = makeHome();
    let host = await launchHost({ home, watcher });
    await signInPage(host);
    await host.driver.execute(`localStorage.setItem('e2e-marker', 'kept across restarts')`);
    assert.deepEqual(await host.quit(), { code: 0, signal: null });

    host = await launchHost({ home, watcher });
    try {
      await signInPage(host);
      assert.equal(await host.driver.execute(`return localStorage.getItem('e2e-marker')`), 'kept across restarts');
    } finally {
      await host.stop();
    }
  });
});

describe('downloads and outside links', () => {
  let host;
  let home;
  const opened = () => (existsSync(join(home, 'opened.txt')) ? readFileSync(join(home, 'opened.txt'), 'utf8') : '');

  before(async () => {
    home = makeHome();
    // A stand-in default browser that notes each address it is given, and the environment it got.
    const apps = join(home, '.local/share/applications');
    mkdirSync(apps, { recursive: true });
    const browser = join(home, 'e2e-browser');
    writeFileSync(browser, `#!/bin/sh\nenv > ${home}/browser-env.txt\necho "$1" >> ${home}/opened.txt\n`, { mode: 0o755 });
    writeFileSync(
      join(apps, 'e2e-browser.desktop'),
      `[Desktop Entry]\nType=Application\nName=E2E Browser\nExec=${browser} %u\n` +
        'MimeType=x-scheme-handler/http;x-scheme-handler/https;\n',
    );
    writeFileSync(
      join(home, '.config/mimeapps.list'),
      '[Default Applications]\nx-scheme-handler/http=e2e-browser.desktop\nx-scheme-handler/https=e2e-browser.desktop\n',
    );
    host = await launchHost({ home, watcher });
    await signInPage(host);
  });
  after(() => host.stop());

  test('a page download goes to the download folder under a name that overwrites nothing', async () => {
    const downloads = join(home, 'Downloads');
    mkdirSync(downloads, { recursive: true });
    writeFileSync(join(downloads, 'folder_42_export.json'), 'older file');
    const save = `const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob(['{"id": 42}'], { type: 'application/json' }));
      a.download = 'folder_42_export.json';
      document.body.appendChild(a); a.click(); a.remove();`;
    await host.driver.execute(save);
    await waitUntil(() => existsSync(join(downloads, 'folder_42_export (1).json')) &&
      readFileSync(join(downloads, 'folder_42_export (1).json'), 'utf8') === '{"id": 42}', { what: 'the download' });
    await host.driver.execute(save);
    await waitUntil(() => existsSync(join(downloads, 'folder_42_export (2).json')) &&
      readFileSync(join(downloads, 'folder_42_export (2).json'), 'utf8') === '{"id": 42}', { what: 'the second download' });
    assert.equal(readFileSync(join(downloads, 'folder_42_export.json'), 'utf8'), 'older file');
    assert.deepEqual(readdirSync(downloads).sort(), [
      'folder_42_export (1).json', 'folder_42_export (2).json', 'folder_42_export.json',
    ]);
    assert.equal(await host.driver.execute('return location.pathname'), '/app/login');
  });

  test('outside addresses open in the default browser and the client stays', async () => {
    // The user clicks a link that opens a new window, then one that would replace the page.
    for (const [href, target] of [['https://example.org/docs', '_blank'], ['http://example.org/page', '']]) {
      await host.driver.execute(`const a = document.createElement('a');
        a.id = 'e2e-link'; a.href = arguments[0]; a.target = arguments[1]; a.textContent = 'outside';
        a.style = 'position:fixed;top:0;left:0;z-index:99999;padding:8px;background:#ff0';
        document.body.appendChild(a);`, [href, target]);
      await host.driver.click(await host.driver.find('#e2e-link'));
      await waitUntil(() => opened().includes(href), { what: `${href} to open in the browser` });
      await host.driver.execute(`document.getElementById('e2e-link').remove()`);
    }
    await signInPage(host);
    assert.equal(await host.driver.execute('return location.origin'), 'tarnel-app://localhost');
    // The host keeps its own processes off the GL driver; the browser it opens must not inherit that.
    const browserEnv = readFileSync(join(home, 'browser-env.txt'), 'utf8');
    assert.match(browserEnv, /^DISPLAY=/m);
    for (const name of ['GDK_GL', 'WEBKIT_DISABLE_DMABUF_RENDERER', 'WEBKIT_WEB_RENDER_DEVICE_FILE']) {
      if (process.env[name] === undefined) assert.doesNotMatch(browserEnv, new RegExp(`^${name}=`, 'm'));
    }
  });
});
