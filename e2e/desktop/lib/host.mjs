// Starts the real desktop host under the test's display and session bus, and drives it: the page
// through WebKitWebDriver (attached to the running host), the tray over D-Bus, the window over X11.
import { execFile, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { freePort } from '../../lib/server.mjs';
import { WebDriver } from './webdriver.mjs';

const run = promisify(execFile);
const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, '..', '..', '..');
const buildDir = process.env.TARNEL_BUILD_DIR ?? join(repoRoot, 'build', 'release');
export const hostBinary = join(buildDir, 'host', 'tarnel');
const python = '/usr/bin/python3';
const trayProbe = join(here, 'tray_probe.py');

export async function waitUntil(check, { timeout = 30000, what = 'a condition' } = {}) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

/** A home of its own for one host: data, cache, configuration and downloads. */
export function makeHome() {
  const home = mkdtempSync(join(tmpdir(), 'tarnel-desktop-'));
  for (const dir of ['.local/share', '.cache', '.config']) mkdirSync(join(home, dir), { recursive: true });
  return home;
}

export function homeEnv(home) {
  return {
    HOME: home,
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_CONFIG_HOME: join(home, '.config'),
  };
}

/** The tray item of one host process, read and clicked as a panel would. */
export class Tray {
  constructor(service) {
    this.service = service;
  }
  async probe(...args) {
    const { stdout } = await run(python, [trayProbe, ...args]);
    return stdout.trim() ? JSON.parse(stdout) : undefined;
  }
  get(property) {
    return this.probe('get', this.service, property);
  }
  activate() {
    return this.probe('activate', this.service);
  }
  menu() {
    return this.probe('menu', this.service);
  }
  click(label) {
    return this.probe('click', this.service, label);
  }
}

/** The text on the display's clipboard, read as a paste into another program reads it. */
export async function readClipboard() {
  const { stdout } = await run(python, [join(here, 'clipboard.py')]);
  return stdout;
}

/** A picture of the whole X display (every mapped window) in a PNG file. */
export function screenshotDisplay(path) {
  return run('import', ['-window', 'root', path]);
}

/** A StatusNotifierWatcher on the test's bus that records the items registering with it. */
export async function startTrayWatcher() {
  const child = spawn(python, [trayProbe, 'watch'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const registered = [];
  let ready = false;
  let buffer = '';
  child.stdout.on('data', (chunk) => {
    buffer += chunk;
    let nl;
    while ((nl = buffer.indexOf('\n')) >= 0) {
      const event = JSON.parse(buffer.slice(0, nl));
      buffer = buffer.slice(nl + 1);
      if (event.ready) ready = true;
      if (event.registered) registered.push(event.registered);
    }
  });
  await waitUntil(() => ready, { what: 'the status notifier watcher' });
  return {
    registered,
    waitForItem: (pid) =>
      waitUntil(() => registered.find((name) => name === `org.kde.StatusNotifierItem-${pid}-1`), {
        what: `the tray item of process ${pid}`,
      }),
    stop: () => child.kill(),
  };
}

/** Runs the host once more, as the desktop does when a tarnel:// link is opened; resolves to its exit code. */
export function launchAgain(home, args) {
  return new Promise((resolveCode, reject) => {
    const child = spawn(hostBinary, args, { env: { ...process.env, ...homeEnv(home) }, stdio: 'ignore' });
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error('the second launch did not end'));
    }, 30000);
    child.once('exit', (code) => {
      clearTimeout(timer);
      resolveCode(code);
    });
  });
}

/**
 * Starts the host with its automation flag and attaches WebKitWebDriver to it.
 * Returns { pid, tray, driver, output, exited, xwindow(), stop() }.
 */
export async function launchHost({ home, watcher, args = [], env = {} }) {
  if (!existsSync(hostBinary)) throw new Error(`${hostBinary} is missing: run make build first`);
  const inspectorPort = await freePort();
  const output = [];
  const child = spawn(hostBinary, ['--automation', ...args], {
    env: { ...process.env, ...homeEnv(home), ...env, WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspectorPort}` },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  child.stdout.on('data', (d) => output.push(d.toString()));
  child.stderr.on('data', (d) => output.push(d.toString()));
  const exited = new Promise((r) => child.once('exit', (code, signal) => r({ code, signal })));

  const tray = new Tray(await watcher.waitForItem(child.pid));

  const driverPort = await freePort();
  const driverProcess = spawn('WebKitWebDriver', [`--port=${driverPort}`, `--target=127.0.0.1:${inspectorPort}`], {
    stdio: 'ignore',
  });
  const driverUrl = `http://127.0.0.1:${driverPort}`;
  const driver = await waitUntil(() => WebDriver.newSession(driverUrl, {}), {
    what: 'a WebDriver session on the host',
  });

  const host = {
    pid: child.pid,
    tray,
    driver,
    output,
    exited,
    /** The host's top-level X11 window ids; only mapped (visible) ones when visible is set. */
    async xwindows({ visible = false } = {}) {
      const args = ['search', ...(visible ? ['--onlyvisible'] : []), '--pid', String(child.pid), '--name', '^Tarnel$'];
      const { stdout } = await run('xdotool', args).catch(() => ({ stdout: '' }));
      return stdout.split('\n').filter(Boolean);
    },
    /** Clicks the centre of the element `css` finds with a real X11 mouse button (1 left, 3 right). */
    async mouseClick(css, { button = 1 } = {}) {
      const [window] = await host.xwindows({ visible: true });
      if (!window) throw new Error('no visible host window to click in');
      const { stdout } = await run('xdotool', ['getwindowgeometry', '--shell', window]);
      const origin = Object.fromEntries(stdout.trim().split('\n').map((line) => line.split('=')));
      const { x, y } = await driver.execute(
        `const box = document.querySelector(arguments[0]).getBoundingClientRect();
         return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`,
        [css],
      );
      await run('xdotool', ['mousemove', String(Number(origin.X) + x), String(Number(origin.Y) + y), 'click', String(button)]);
    },
    async requestClose() {
      const [window] = await host.xwindows({ visible: true });
      if (!window) throw new Error('no visible host window to close');
      await run(python, [join(here, 'x11_close.py'), window]);
    },
    /**
     * Signs `account` in as the sign-in page leaves it (the backend address and the session in
     * storage) and waits for the workspace's folder tree; the account needs a folder.
     */
    async signIn(serverUrl, account) {
      await driver.waitFor(`return document.querySelector('#desktop-api-url') !== null`, { what: 'the sign-in page' });
      await driver.execute(
        `localStorage.setItem('desktop_api_url', arguments[0]); localStorage.setItem('token', arguments[1]);
         localStorage.setItem('user', arguments[2]); location.href = '/app/';`,
        [serverUrl, account.token, JSON.stringify(account.user)],
      );
      await driver.waitFor(`return document.querySelector('.tree-row') !== null`, { what: 'the workspace' });
    },
    /** Calls a host command from the page; resolves to {ok, value} or {ok: false, error}. */
    invoke(cmd, args) {
      return driver.executeAsync(
        `const [cmd, args, done] = arguments;
         window.__TARNEL__.invoke(cmd, args).then((value) => done({ ok: true, value }),
           (error) => done({ ok: false, error: String(error && error.message || error) }));`,
        [cmd, args],
      );
    },
    /** Ends the host through its tray menu and waits for it; resolves to its exit status. */
    async quit() {
      if (child.exitCode === null && child.signalCode === null) await tray.click('Esci').catch(() => {});
      const status = await Promise.race([exited, new Promise((r) => setTimeout(() => r(null), 10000))]);
      driverProcess.kill();
      if (status === null) {
        child.kill('SIGKILL');
        return exited;
      }
      return status;
    },
    stop() {
      return host.quit();
    },
  };
  return host;
}
