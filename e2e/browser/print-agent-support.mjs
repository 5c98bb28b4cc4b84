// Runs scripts/print-agent on a free port with its own output folder, as a user without a
// thermal printer would, and reads back the jobs it received.
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { repoRoot } from '../lib/server.mjs';

export async function startPrintAgent() {
  const out = mkdtempSync(join(tmpdir(), 'tarnel-print-'));
  const child = spawn(process.execPath, [join(repoRoot, 'scripts', 'print-agent'), '--port', '0', '--out', out], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let log = '';
  const url = await new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      log += chunk;
      const match = /print agent: (http:\/\/\S+\/print)/.exec(log);
      if (match) resolve(match[1]);
    });
    child.once('exit', (code) => reject(new Error(`print agent exited (${code}): ${log}`)));
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  return {
    url,
    /** The received jobs, oldest first: { text, body }. */
    jobs() {
      const names = readdirSync(out).filter((name) => name.endsWith('.txt'));
      names.sort((a, b) => Number(a.match(/\d+/)[0]) - Number(b.match(/\d+/)[0]));
      return names.map((name) => ({
        text: readFileSync(join(out, name), 'utf8'),
        body: JSON.parse(readFileSync(join(out, name.replace(/\.txt$/, '.json')), 'utf8')),
      }));
    },
    console: () => log,
    async stop() {
      child.kill('SIGTERM');
      await exited;
      rmSync(out, { recursive: true, force: true });
    },
  };
}
