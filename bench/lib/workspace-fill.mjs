// Fills a tarnel-server for bench/workspace-api (task creation itself is timed with wrk).
// Usage: node workspace-fill.mjs BASE_URL TOKEN folders  → prints the ids of 200 new folders, comma-separated
//        node workspace-fill.mjs BASE_URL TOKEN big      → prints the id of a new folder of 1,000 entries
import http from 'node:http';

const [base, token, step] = process.argv.slice(2);
const url = new URL(base);
// A kept-alive connection without Nagle's delay (a request's headers and body would wait on
// each other otherwise).
const agent = new http.Agent({ keepAlive: true, noDelay: true, maxSockets: 1 });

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

if (step === 'folders') {
  const folders = [];
  for (let i = 0; i < 200; i++) folders.push((await post('/api/folders', { title: `Folder ${String(i).padStart(3, '0')}` })).folder.id);
  console.log(folders.join(','));
} else if (step === 'big') {
  // 800 loose tasks, 100 task lists of 5 tasks, 100 notes.
  const big = (await post('/api/folders', { title: 'Big folder' })).folder.id;
  for (let i = 0; i < 8; i++) await post(`/api/folders/${big}/tasks`, { titles: Array.from({ length: 100 }, (_, j) => `Loose ${i * 100 + j}`) });
  for (let i = 0; i < 100; i++) {
    await post(`/api/folders/${big}/tasks`, { titles: ['a', 'b', 'c', 'd', 'e'], task_list_title: `List ${i}` });
    await post(`/api/folders/${big}/notes`, { title: `Note ${i}`, description: 'Benchmark note' });
  }
  console.log(big);
} else {
  throw new Error(`unknown step ${step}`);
}
agent.destroy();
