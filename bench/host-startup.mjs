// Measures, for the desktop host and for Chromium in app mode on the same client:
//   startup: from the moment the process is started to the sign-in page's load event (wall clock),
//   pss:     the proportional set size of the program and every process it started, once loaded.
// Each round starts both programs afresh with an empty profile; medians are printed.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, freePort, repoRoot } from '../e2e/lib/server.mjs';
import { launchHost, makeHome, startTrayWatcher, waitUntil } from '../e2e/desktop/lib/host.mjs';
import { comm, descendants } from './lib/processes.mjs';

const require = createRequire(join(repoRoot, 'e2e', 'package.json'));
const { chromium } = require('playwright-core');
const rounds = Number(process.argv[2] ?? 5);
const settleMs = 2000;  // let both programs finish their start-up work before memory is read

// The PSS of a process tree in MiB, in all and by process name (WebKit's web and network processes).
function pss(root) {
  const byName = {};
  let total = 0;
  for (const pid of descendants(root)) {
    try {
      const match = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+) kB/m);
      if (!match) continue;
      const mib = Number(match[1]) / 1024;
      byName[comm(pid)] = (byName[comm(pid)] ?? 0) + mib;
      total += mib;
    } catch {
      // gone
    }
  }
  return { total, byName };
}

// Other processes of the same engines share library pages with the measured tree and make its PSS
// read low (a browser test running beside the benchmark, a leftover of an earlier run).
function warnAboutEngineProcessesOutside(tree) {
  const inTree = new Set(tree);
  const counts = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry) || inTree.has(Number(entry))) continue;
    try {
      const name = comm(entry);
      if (/^(chromium|WebKit(WebProces|NetworkPr|GPUProces)|tarnel)$/.test(name)) counts.set(name, (counts.get(name) ?? 0) + 1);
    } catch {
      // ended meanwhile
    }
  }
  if (counts.size > 0) {
    const list = [...counts].map(([name, n]) => `${n} × ${name}`).join(', ');
    console.log(`  warning: ${list} running beside the measured program; its PSS reads low`);
  }
}

function measureMemory(root) {
  warnAboutEngineProcessesOutside(descendants(root));
  return pss(root);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function measureHost(watcher) {
  const home = makeHome();
  const started = Date.now();
  const host = await launchHost({ home, watcher });
  try {
    const loadedAt = await host.driver.waitFor(`const nav = performance.getEntriesByType('navigation')[0];
      return location.pathname === '/app/login' && nav && nav.loadEventEnd > 0 && performance.timeOrigin + nav.loadEventEnd`);
    await sleep(settleMs);
    const memory = measureMemory(host.pid);
    return { startup: Math.round(loadedAt - started), pss: memory.total, byName: memory.byName };
  } finally {
    await host.stop();
    rmSync(home, { recursive: true, force: true });
  }
}

async function measureChromium(url) {
  const profile = mkdtempSync(join(tmpdir(), 'tarnel-bench-chromium-'));
  const port = await freePort();
  const started = Date.now();
  const child = spawn('/usr/bin/chromium', [
    `--app=${url}/app/`, `--user-data-dir=${profile}`, `--remote-debugging-port=${port}`, '--no-first-run',
    '--no-default-browser-check', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--window-size=1100,800',
  ], { stdio: 'ignore' });
  const exited = new Promise((r) => child.once('exit', r));
  try {
    const browser = await waitUntil(() => chromium.connectOverCDP(`http://127.0.0.1:${port}`), { what: 'Chromium' });
    const page = await waitUntil(() => browser.contexts()[0]?.pages().find((p) => p.url().includes('/app/')), {
      what: 'the app window',
    });
    const loadedAt = await waitUntil(() => page.evaluate(() => {
      const nav = performance.getEntriesByType('navigation')[0];
      return location.pathname === '/app/login' && nav && nav.loadEventEnd > 0 && performance.timeOrigin + nav.loadEventEnd;
    }), { what: 'the sign-in page in Chromium' });
    await sleep(settleMs);
    const memory = measureMemory(child.pid);
    await browser.close().catch(() => {});
    return { startup: Math.round(loadedAt - started), pss: memory.total };
  } finally {
    // Chromium's helper processes outlive the browser process by a moment and may still write to the
    // profile: wait for all of them before removing it.
    const helpers = descendants(child.pid);
    child.kill();
    await exited;
    await waitUntil(() => helpers.every((pid) => !existsSync(`/proc/${pid}`)), { what: "Chromium's helpers to end" });
    rmSync(profile, { recursive: true, force: true });
  }
}

const server = await startServer();
const watcher = await startTrayWatcher();
const results = { host: [], chromium: [] };
try {
  for (let round = 1; round <= rounds; round++) {
    results.host.push(await measureHost(watcher));
    results.chromium.push(await measureChromium(server.url));
    const [h, c] = [results.host.at(-1), results.chromium.at(-1)];
    const parts = Object.entries(h.byName).map(([name, mib]) => `${name} ${mib.toFixed(1)}`).join(', ');
    console.log(`round ${round}: host ${h.startup} ms ${h.pss.toFixed(1)} MiB (${parts}) | ` +
      `chromium ${c.startup} ms ${c.pss.toFixed(1)} MiB`);
  }
} finally {
  watcher.stop();
  await server.stop();
}

const summary = Object.fromEntries(Object.entries(results).map(([name, runs]) => [name, {
  startup: median(runs.map((r) => r.startup)),
  pss: median(runs.map((r) => r.pss)),
}]));
const ratio = summary.host.pss / summary.chromium.pss;
console.log(`\nmedian of ${rounds}    launch → sign-in load    PSS (program + children)`);
console.log(`tarnel host     ${String(summary.host.startup).padStart(8)} ms    ${summary.host.pss.toFixed(1).padStart(8)} MiB`);
console.log(`chromium --app  ${String(summary.chromium.startup).padStart(8)} ms    ${summary.chromium.pss.toFixed(1).padStart(8)} MiB`);
console.log(`host PSS is ${(ratio * 100).toFixed(0)}% of Chromium's (goal ≤ 60%); host loads ` +
  `${summary.host.startup < summary.chromium.startup ? 'faster' : 'SLOWER'} (goal: faster)`);
