// Measures the CPU time the desktop host and every process it started (its UI process, WebKit's web
// and network processes) use over a stretch of time, read from /proc, in four cases of one host:
// no timer with the window shown, then closed (closing hides it: the app goes on in the tray), and
// one running timer with the window shown again from the tray, then closed. While each case runs,
// a mutation observer in the page counts the DOM changes, which are what make the engine restyle
// and lay out; the tray title is read before and after to show that it went on ticking.
import { readFileSync } from 'node:fs';
import { apiClient, signUp, startServer } from '../e2e/lib/server.mjs';
import { launchHost, makeHome, startTrayWatcher, waitUntil } from '../e2e/desktop/lib/host.mjs';
import { cpuTimes } from './lib/processes.mjs';

const seconds = Number(process.argv[2] ?? 60);
const settleMs = 3000;  // let the page finish what showing or hiding the window set off
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const loadAverage = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

/** The seconds of a tray title that shows one timer, "   Title (HH:MM:SS)"; else null. */
function trayClock(title) {
  const match = /\((\d+):(\d\d):(\d\d)\)$/.exec(title ?? '');
  return match ? Number(match[1]) * 3600 + Number(match[2]) * 60 + Number(match[3]) : null;
}

// Short names of the host's processes for the table.
const ROLES = { tarnel: 'UI', WebKitWebProces: 'web', WebKitNetworkPr: 'network' };

async function measure(host, label) {
  const { driver, tray } = host;
  await sleep(settleMs);
  await driver.execute(`window.__benchDomChanges = 0;
    window.__benchObserver ??= new MutationObserver((records) => { window.__benchDomChanges += records.length; });
    window.__benchObserver.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });`);
  const titleBefore = await tray.get('Title');
  const loadBefore = loadAverage();
  const before = cpuTimes(host.pid);
  const started = performance.now();
  await sleep(seconds * 1000);
  const after = cpuTimes(host.pid);
  const wall = (performance.now() - started) / 1000;
  const loadAfter = loadAverage();
  const titleAfter = await tray.get('Title');
  const page = await driver.execute(`return { changes: window.__benchDomChanges, visibility: document.visibilityState }`);

  const byRole = {};
  let total = 0;
  for (const [pid, { name, seconds: used }] of after) {
    const delta = used - (before.get(pid)?.seconds ?? 0);
    const role = ROLES[name] ?? name;
    byRole[role] = (byRole[role] ?? 0) + delta;
    total += delta;
  }
  const [from, to] = [trayClock(titleBefore), trayClock(titleAfter)];
  const trayMoved = from === null || to === null ? null : to - from;
  const result = { label, percent: (total / wall) * 100, byRole, wall, page, trayMoved };
  const parts = Object.entries(byRole).map(([role, cpu]) => `${role} ${((cpu / wall) * 100).toFixed(2)}%`).join(', ');
  console.log(`${label}: ${result.percent.toFixed(2)}% of one core (${parts}); ${page.changes} DOM changes, page ` +
    `${page.visibility}; tray "${titleBefore}" → "${titleAfter}"; load average ${loadBefore} → ${loadAfter}`);
  return result;
}

async function closeWindow(host) {
  await host.requestClose();
  await waitUntil(async () => (await host.xwindows({ visible: true })).length === 0, { what: 'the window to hide' });
}

async function showWindowFromTray(host) {
  await host.tray.activate();
  await waitUntil(async () => (await host.xwindows({ visible: true })).length === 1, { what: 'the window to show' });
}

const server = await startServer();
const call = apiClient(server.url);
const account = await signUp(call);
const post = async (path, body) => (await call('POST', path, { token: account.token, body })).body;
const { folder } = await post('/api/folders', { title: 'Clients' });
const { task } = await post(`/api/folders/${folder.id}/tasks`, { title: 'Write report' });
const watcher = await startTrayWatcher();
const host = await launchHost({ home: makeHome(), watcher });
const results = [];
try {
  await host.signIn(server.url, account);
  results.push(await measure(host, 'no timer, window shown '));
  await closeWindow(host);
  results.push(await measure(host, 'no timer, window hidden'));

  // Started elsewhere (another device); the page loads it when the window comes back into view.
  await post('/api/timers/start', { trackable_type: 'task', trackable_id: task.id, description: null });
  await showWindowFromTray(host);
  await waitUntil(async () => /Write report \(/.test(await host.tray.get('Title')), { what: 'the timer in the tray title' });
  results.push(await measure(host, 'timer,    window shown '));
  await closeWindow(host);
  results.push(await measure(host, 'timer,    window hidden'));
} finally {
  await host.stop();
  watcher.stop();
  await server.stop();
}

const roles = [...new Set(results.flatMap((r) => Object.keys(r.byRole)))];
console.log(`\nCPU time over ${seconds} s, % of one core (host and every process it started)`);
console.log(`case                       total  ${roles.map((r) => r.padStart(8)).join('')}   DOM changes`);
for (const r of results) {
  const cells = roles.map((role) => (((r.byRole[role] ?? 0) / r.wall) * 100).toFixed(2).padStart(8)).join('');
  console.log(`${r.label}  ${r.percent.toFixed(2).padStart(6)}  ${cells}   ${String(r.page.changes).padStart(11)}`);
}
const goal = results.at(-1);
console.log(`\ntimer with the window hidden: ${goal.percent.toFixed(2)}% of one core (goal < 1%: ` +
  `${goal.percent < 1 ? 'met' : 'NOT met'}); the tray clock moved ${goal.trayMoved} s in ${goal.wall.toFixed(0)} s`);
