// Bytes on the wire for the client's first page (the sign-in page at /app/), loaded by Debian's
// Chromium with an empty cache, beside the Brotli size of the same files at their best setting.
// Usage: node first-page.mjs BASE_URL CLIENT_DIST → prints "<wire bytes> <brotli bytes> <plain bytes> <requests>"
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants as zlib } from 'node:zlib';
import { launchBrowser } from '../../e2e/lib/browser.mjs';

const [base, dist] = process.argv.slice(2);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const urls = new Map();
  let wire = 0;
  cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
  cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
  await page.goto(`${base}/app/`, { waitUntil: 'networkidle' });
  let brotli = 0;
  let plain = 0;
  for (const url of urls.values()) {
    const path = new URL(url).pathname;
    if (!path.startsWith('/app/')) continue;
    const name = path === '/app/' || !path.slice(5).includes('.') ? 'index.html' : path.slice(5);
    const content = readFileSync(join(dist, name));
    plain += content.length;
    brotli += Math.min(content.length, brotliCompressSync(content, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11 } }).length);
  }
  console.log(wire, brotli, plain, urls.size);
} finally {
  await browser.close();
}
