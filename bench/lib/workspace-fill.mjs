// Fills a tarnel-server for bench/workspace-api and times task creation, one task per request.
// Usage: node workspace-fill.mjs BASE_URL TOKEN CONCURRENCY  → prints JSON {rate, seconds, bigFolder}
import http from 'node:http';

const [base, token, concurrencyArg] = process.argv.slice(2);
const concurrency = Number(concurrencyArg ?? 1);
const url = new URL(base);
// Kept-alive connections without Nagle's delay: the client should cost as little as it can, so
// that the rate measured is the server's (fetch() costs about as much per request as the server).
const agent = new http.Agent({ keepAlive: true, noDelay: true, maxSockets: concurrency });

function post(path, body) {
  const data = JSON.stringify(body);
  const headers = { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) };
  return new Promise((resolve, reject) => {
    const req = http.request({ host: url.hostname, port: url.port, path, method: 'POST', agent, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const text = Buffer.concat(chunks).toString();
        if (res.statusCode !== 201) reject(new Error(`${path}: ${res.statusCode} ${text}`));
        else resolve(JSON.parse(text));
      });
    });
    req.on('error', reject);
    req.end(data);
  });
}

const folders = [];
for (let i = 0; i < 200; i++) folders.push((await post('/api/folders', { title: `Folder ${String(i).padStart(3, '0')}` })).folder.id);

// 10,000 tasks, 50 per folder, each its own request, `concurrency` requests in flight.
const jobs = [];
for (let i = 0; i < 10000; i++) jobs.push(i);
const started = process.hrtime.bigint();
await Promise.all(Array.from({ length: concurrency }, async () => {
  for (let i = jobs.shift(); i !== undefined; i = jobs.shift()) {
    await post(`/api/folders/${folders[i % 200]}/tasks`, {
      title: `Task ${i}`, description: 'Benchmark task', estimated_minutes: 30, priority_id: 'medium',
      tags: [{ name: 'bench', color: '#3b82f6' }], custom_fields: { ref: `B-${i}` },
    });
  }
}));
const seconds = Number(process.hrtime.bigint() - started) / 1e9;

// A folder of 1,000 entries: 800 loose tasks, 100 task lists of 5 tasks, 100 notes.
const big = (await post('/api/folders', { title: 'Big folder' })).folder.id;
for (let i = 0; i < 8; i++) await post(`/api/folders/${big}/tasks`, { titles: Array.from({ length: 100 }, (_, j) => `Loose ${i * 100 + j}`) });
for (let i = 0; i < 100; i++) {
  await post(`/api/folders/${big}/tasks`, { titles: ['a', 'b', 'c', 'd', 'e'], task_list_title: `List ${i}` });
  await post(`/api/folders/${big}/notes`, { title: `Note ${i}`, description: 'Benchmark note' });
}
console.log(JSON.stringify({ rate: Math.round(10000 / seconds), seconds: seconds.toFixed(2), bigFolder: big }));
agent.destroy();
