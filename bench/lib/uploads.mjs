// Drives bench/uploads: `node lib/uploads.mjs BASE TOKEN PID [clients] [megabytes] [rounds]`.
// Each round uploads one document per client into its own placeholder, all at once, then
// downloads them all at once; the server's peak RSS (VmHWM) is read from /proc at the end.
import { readFileSync } from 'node:fs';

const [base, token, pid, clients = '20', megabytes = '5', rounds = '3'] = process.argv.slice(2);
const n = Number(clients);
const size = Number(megabytes) * 1024 * 1024;
const auth = { Authorization: `Bearer ${token}` };

async function json(method, path, body) {
  const res = await fetch(base + path, { method, headers: { ...auth, 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
  if (!res.ok) throw new Error(`${method} ${path}: ${res.status} ${await res.text()}`);
  return res.json();
}

const memory = () => {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const kb = (key) => Number(status.match(new RegExp(`${key}:\\s+(\\d+)`))[1]);
  return { rss: kb('VmRSS') / 1024, peak: kb('VmHWM') / 1024 };
};

const folder = (await json('POST', '/api/folders', { title: 'Bench uploads' })).folder.id;
const slots = [];
for (let i = 0; i < n; i += 1) slots.push((await json('POST', `/api/folders/${folder}/files`, { title: `Slot ${i}` })).file.id);
const payload = new Uint8Array(size).map((_, i) => (i * 31) & 0xff);
const idle = memory();

let upSeconds = 0;
let downSeconds = 0;
for (let r = 0; r < Number(rounds); r += 1) {
  let t = process.hrtime.bigint();
  await Promise.all(slots.map(async (id) => {
    const form = new FormData();
    form.append('file', new Blob([payload], { type: 'application/octet-stream' }), `doc-${id}.bin`);
    const res = await fetch(`${base}/api/files/${id}/upload`, { method: 'POST', headers: auth, body: form });
    if (res.status !== 200) throw new Error(`upload ${id}: ${res.status} ${await res.text()}`);
    await res.arrayBuffer();
  }));
  upSeconds += Number(process.hrtime.bigint() - t) / 1e9;
  t = process.hrtime.bigint();
  await Promise.all(slots.map(async (id) => {
    const res = await fetch(`${base}/api/files/${id}/download`, { headers: auth });
    const bytes = (await res.arrayBuffer()).byteLength;
    if (res.status !== 200 || bytes !== size) throw new Error(`download ${id}: ${res.status}, ${bytes} bytes`);
  }));
  downSeconds += Number(process.hrtime.bigint() - t) / 1e9;
}
const total = (n * size * Number(rounds)) / (1024 * 1024);
const end = memory();
console.log(JSON.stringify({
  clients: n, megabytes: Number(megabytes), rounds: Number(rounds),
  upload_mib_s: +(total / upSeconds).toFixed(1), download_mib_s: +(total / downSeconds).toFixed(1),
  idle_rss_mib: +idle.rss.toFixed(1), peak_rss_mib: +end.peak.toFixed(1), end_rss_mib: +end.rss.toFixed(1),
}));
