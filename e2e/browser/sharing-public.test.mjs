// Sharing in a real Chromium against a real server. The owner publishes from the workspace; the
// visitor opens the link in a browser context that has never signed in: the password prompt, a
// folder with its tasks and a placeholder that takes a deposit, a blind binder that takes documents
// and lists none, links that expired or were revoked, and a note whose hostile Markdown runs nothing.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { answerDialog, asUser, openFolder, openWorkspace, startWorkspaceStack, until } from './workspace-support.mjs';

let stack;
let api;
const scratch = mkdtempSync(join(tmpdir(), 'tarnel-share-'));
before(async () => {
  stack = await startWorkspaceStack();
  api = asUser(stack.call, stack.admin);
});
after(async () => {
  await stack?.stop();
  rmSync(scratch, { recursive: true, force: true });
});

function onDisk(name, text) {
  const path = join(scratch, name);
  writeFileSync(path, text);
  return path;
}

/** A page in a fresh context: no session, no stored password. */
async function visitor(width = 1280) {
  const context = await stack.browser.newContext({ viewport: { width, height: 900 } });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('visitor page error:', error.message));
  return { context, page };
}

async function choose(page, open, files) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), open()]);
  await chooser.setFiles(files);
}

const share = (body) => api('POST', '/api/shares', { can_upload: false, dropbox_mode: false, allow_overwrite: false, ...body });

test('a folder shared with a password and deposits: prompt, refusal, content, a deposit the owner sees', async () => {
  const { folder } = await api('POST', '/api/folders', { title: 'Client Onboarding', description: 'Documents we need from you' });
  await api('POST', `/api/folders/${folder.id}/tasks`, { title: 'Sign the contract', estimated_minutes: 125, due_date: '2027-01-15' });
  await api('POST', `/api/folders/${folder.id}/files`, { title: 'ID card' });
  await api('POST', `/api/folders/${folder.id}/binders`, { title: 'Invoices' });
  await api('POST', `/api/folders/${folder.id}/task-lists`, { title: 'Paperwork' });

  // The owner publishes the folder from its details drawer.
  const owner = await openWorkspace(stack, stack.admin);
  await owner.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await openFolder(owner.page, 'Client Onboarding');
  await owner.page.getByRole('button', { name: 'Details' }).click();
  await owner.page.locator('.drawer-panel').getByRole('button', { name: 'Manage Link' }).click();
  const dialog = owner.page.locator('.share-modal');
  await dialog.getByText('By generating a public share link').waitFor();
  await dialog.getByLabel('Enable File Deposit').check();
  await dialog.getByLabel('Dropbox Mode (Blind Deposit)').waitFor();
  // The server's minimum length is said beside the field, and a shorter password (blanks do not
  // count) is held back there with the field marked.
  const password = dialog.getByLabel('Access password (optional):');
  await dialog.getByText('At least 8 characters.').waitFor();
  await password.fill('  sesame  ');
  await dialog.getByRole('button', { name: 'Generate Public Link' }).click();
  await dialog.locator('.field-hint.refused[role=alert]').waitFor();
  assert.equal(await password.getAttribute('aria-invalid'), 'true');
  const folderShares = async () => (await api('GET', '/api/shares')).filter((made) => made.shareable_type === 'folder' && Number(made.shareable_id) === folder.id);
  assert.deepEqual(await folderShares(), []);
  await password.fill('  open sesame  ');
  assert.equal(await password.getAttribute('aria-invalid'), 'false');
  await dialog.getByRole('button', { name: 'Generate Public Link' }).click();
  await dialog.getByText('This content is currently shared publicly.').waitFor();
  const link = await dialog.locator('#share-link').inputValue();
  assert.match(link, new RegExp(`^${stack.server.url}/app/share/[\\w-]+$`));
  const summary = await dialog.locator('.summary').innerText();
  assert.match(summary, /Configuration Summary \(Folder\):/);
  assert.match(summary, /Password Protection\s+Active/);
  assert.match(summary, /File Deposit \(Client\)\s+Enabled/);
  assert.match(summary, /Dropbox Mode\s+Disabled \(list visible\)/);
  assert.match(summary, /Overwrite\s+Blocked/);
  await dialog.getByRole('button', { name: 'Copy' }).click();
  await dialog.getByRole('button', { name: 'Copied' }).waitFor();
  assert.equal(await owner.page.evaluate(() => navigator.clipboard.readText()), link);

  // The visitor needs the password; the trimmed one opens the folder.
  const { context, page } = await visitor();
  await page.goto(link);
  await page.getByText('Protected Link').waitFor();
  await page.getByPlaceholder('Access password').fill('open sesam');
  await page.getByRole('button', { name: 'Access' }).click();
  await page.getByText('Incorrect password. Please try again.').waitFor();
  await page.getByPlaceholder('Access password').fill('open sesame');
  await page.getByRole('button', { name: 'Access' }).click();
  await page.getByRole('heading', { name: 'Client Onboarding' }).waitFor();
  const row = page.locator('.checklist tbody tr', { hasText: 'Sign the contract' });
  assert.match(await row.innerText(), /2027-01-15[\s\S]*2h 5m/);
  const card = page.locator('.placeholder-card', { hasText: 'ID card' });
  await card.getByText('Not uploaded (Placeholder)').waitFor();
  await page.locator('.binder-card', { hasText: 'Invoices' }).getByText('0 files uploaded').waitFor();

  await choose(page, () => card.getByRole('button', { name: 'Upload' }).click(), onDisk('id-card.pdf', '%PDF-1.4 scanned card'));
  await card.getByText('id-card.pdf').waitFor();
  // Filled and without overwrite: downloadable, not replaceable.
  await card.getByRole('button', { name: 'Download' }).waitFor();
  assert.equal(await card.getByRole('button', { name: 'Replace' }).count(), 0);

  // The same tab opens the link again without the prompt; the visitor never got a session.
  await page.reload();
  await page.getByRole('heading', { name: 'Client Onboarding' }).waitFor();
  assert.equal(await page.evaluate(() => localStorage.getItem('token')), null);

  await owner.page.reload();
  await openFolder(owner.page, 'Client Onboarding');
  await owner.page.locator('.doc-card', { hasText: 'ID card' }).locator('.pill', { hasText: 'Deposited' }).waitFor();

  // A task offers no deposit options; once shared, its row carries the shared mark.
  const taskRow = owner.page.locator('.task-row', { hasText: 'Sign the contract' });
  assert.equal(await taskRow.locator('.shared-mark').count(), 0);
  await taskRow.getByRole('button', { name: 'Share Task' }).click();
  await dialog.getByRole('button', { name: 'Generate Public Link' }).waitFor();
  assert.equal(await dialog.getByText('Enable File Deposit').count(), 0);
  await dialog.getByRole('button', { name: 'Generate Public Link' }).click();
  assert.match(await dialog.locator('.summary').innerText(), /Configuration Summary \(Task\):[\s\S]*Password Protection\s+Disabled\s+Expiration Date\s+None/);
  await dialog.getByRole('button', { name: 'Close' }).click();
  await taskRow.locator('.shared-mark').waitFor();

  // So does a task list's row, shared from its menu.
  const listRow = owner.page.locator('.list-row', { hasText: 'Paperwork' });
  assert.equal(await listRow.locator('.shared-mark').count(), 0);
  await listRow.click({ button: 'right' });
  await owner.page.getByRole('menuitem', { name: 'Share' }).click();
  await dialog.getByRole('button', { name: 'Generate Public Link' }).click();
  await dialog.getByText('Configuration Summary (Task List):').waitFor();
  await dialog.getByRole('button', { name: 'Close' }).click();
  await listRow.locator('.shared-mark').waitFor();
  await context.close();
  await owner.context.close();
});

test('a blind binder takes two documents from a phone-sized page and lists none of them', async () => {
  const { folder } = await api('POST', '/api/folders', { title: 'Tax return 2026' });
  const { binder } = await api('POST', `/api/folders/${folder.id}/binders`, { title: 'Receipts', description: 'Drop every receipt here' });
  const { share: created } = await share({ shareable_type: 'binder', shareable_id: binder.id, can_upload: true, dropbox_mode: true });

  const { context, page } = await visitor(360);
  const fetched = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  await page.goto(stack.app(`share/${created.token}`));
  await page.getByRole('heading', { name: 'Receipts' }).waitFor();
  // The visitor gets the page's own small app: no workspace start-up, no icon font, and the icons
  // drawn all the same, at the size of their text.
  assert.deepEqual(fetched.filter((path) => /startWorkspace|\.(woff2?|ttf)$/.test(path)), []);
  const icon = await page.locator('.brand i').evaluate((element) => {
    const drawn = getComputedStyle(element, '::before');
    return {
      mask: drawn.maskImage || drawn.webkitMaskImage,
      width: element.getBoundingClientRect().width,
      fontSize: parseFloat(getComputedStyle(element).fontSize),
    };
  });
  assert.match(icon.mask, /^url\("data:image\/svg\+xml/);
  assert.equal(icon.width, icon.fontSize);
  await page.getByText('Attached Documents (0)').waitFor();
  await choose(page, () => page.getByRole('button', { name: /Select or drag files here/ }).click(), [
    onDisk('receipt-march.txt', 'march'),
    onDisk('receipt-april.txt', 'april'),
  ]);
  await page.getByText('Attached Documents (2)').waitFor({ timeout: 15000 });
  await page.getByText('Viewing and downloading files in this binder are disabled (Dropbox Mode).').waitFor();
  // Only the visitor's own uploads panel names them, and it clears itself.
  await page.locator('.deposits').waitFor({ state: 'detached' });
  assert.equal(await page.getByText('receipt-march.txt').count(), 0);
  assert.equal(await page.getByRole('button', { name: 'Download' }).count(), 0);
  // The page fits the phone: nothing wider than the screen.
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 360));

  const stored = await api('GET', `/api/binders/${binder.id}`);
  assert.deepEqual(stored.files.map((file) => file.filename).sort(), ['receipt-april.txt', 'receipt-march.txt']);
  await context.close();
});

test('expired and revoked links show the loading error', async () => {
  const { folder } = await api('POST', '/api/folders', { title: 'Old things' });
  const { note } = await api('POST', `/api/folders/${folder.id}/notes`, { title: 'Minutes', content: 'old' });
  const { share: expired } = await share({ shareable_type: 'folder', shareable_id: folder.id, expires_at: '2020-01-01T00:00:00Z' });

  // Revoked from the note's details drawer.
  const { share: revoked } = await share({ shareable_type: 'note', shareable_id: note.id });
  const owner = await openWorkspace(stack, stack.admin);
  await openFolder(owner.page, 'Old things');
  await owner.page.locator('.doc-card', { hasText: 'Minutes' }).getByRole('button', { name: 'Share Settings' }).click();
  const dialog = owner.page.locator('.share-modal');
  await dialog.getByRole('button', { name: 'Revoke and Make Private' }).click();
  await owner.page.locator('.dialog-box', { hasText: 'Are you sure you want to revoke this link?' }).waitFor();
  await answerDialog(owner.page, 'Confirm');
  await dialog.getByRole('button', { name: 'Generate Public Link' }).waitFor();
  await owner.context.close();

  const { context, page } = await visitor();
  for (const token of [expired.token, revoked.token]) {
    await page.goto(stack.app(`share/${token}`));
    await page.getByText('Loading Error').waitFor();
    assert.ok((await page.locator('.error-box p').innerText()).length > 0);
  }
  // The page loads the visitor's language alone; choosing the other one loads and shows it, and
  // the choice holds on the next visit.
  await page.locator('.language-select').selectOption('it');
  await page.getByText('Errore di caricamento').waitFor();
  await page.goto(stack.app(`share/${expired.token}`));
  await page.getByText('Errore di caricamento').waitFor();
  await context.close();
});

test('a shared note renders its Markdown and runs none of its scripts', async () => {
  const { folder } = await api('POST', '/api/folders', { title: 'Notes out' });
  const content = [
    '# Welcome',
    'Plain **bold** text',
    'on two lines.',
    '<img src="x" onerror="window.__ran = 1">',
    '<script>window.__ran = 2</script>',
    '[click me](javascript:window.__ran=3)',
    '<iframe src="javascript:parent.__ran=4"></iframe>',
  ].join('\n');
  const { note } = await api('POST', `/api/folders/${folder.id}/notes`, { title: 'Hostile note', content });
  const { share: created } = await share({ shareable_type: 'note', shareable_id: note.id });

  const { context, page } = await visitor();
  await page.goto(stack.app(`share/${created.token}`));
  const body = page.locator('.markdown-body');
  await body.locator('h1', { hasText: 'Welcome' }).waitFor();
  assert.equal(await body.locator('strong').innerText(), 'bold');
  // Single line breaks flow as one paragraph.
  assert.equal(await body.locator('br').count(), 0);
  await body.getByText('click me').click().catch(() => {});
  assert.equal(await page.evaluate(() => window.__ran), undefined);
  assert.equal(await body.locator('script, iframe, [onerror]').count(), 0);
  assert.notEqual(await body.locator('a', { hasText: 'click me' }).getAttribute('href'), 'javascript:window.__ran=3');
  await context.close();
});

test('binder deposits show their progress; a document over 20 MB is refused before sending while the rest go', async () => {
  const { folder } = await api('POST', '/api/folders', { title: 'Site photos' });
  const { binder } = await api('POST', `/api/folders/${folder.id}/binders`, { title: 'Photos' });
  const { share: created } = await share({ shareable_type: 'binder', shareable_id: binder.id, can_upload: true });

  const { context, page } = await visitor();
  await page.goto(stack.app(`share/${created.token}`));
  await page.getByText('Attached Documents (0)').waitFor();
  let sentBig = false;
  page.on('request', (request) => request.url().includes('/upload') && (request.postDataBuffer()?.length ?? 0) > 20 * 1024 * 1024 && (sentBig = true));
  await choose(page, () => page.getByRole('button', { name: /Select or drag files here/ }).click(), [
    onDisk('huge.bin', Buffer.alloc(20 * 1024 * 1024 + 1)),
    onDisk('small.txt', 'small'),
  ]);
  await page.locator('.dialog-box', { hasText: 'huge.bin: File size exceeds the 20MB limit.' }).waitFor();
  await answerDialog(page, 'OK');
  await page.getByText('small.txt').first().waitFor();
  await page.locator('.doc-line', { hasText: 'small.txt' }).waitFor();
  assert.equal(sentBig, false);

  // A slow upload: the bar moves between 0 and 100 before the document is listed.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: 1024 * 1024 });
  await choose(page, () => page.getByRole('button', { name: /Select or drag files here/ }).click(), onDisk('facade.jpg', Buffer.alloc(3 * 1024 * 1024, 7)));
  const bar = page.locator('.deposit[data-deposit="facade.jpg"] [role=progressbar]');
  await bar.waitFor();
  const seen = new Set();
  await until(async () => {
    const value = await bar.getAttribute('aria-valuenow', { timeout: 1000 }).catch(() => null);
    if (value !== null) seen.add(Number(value));
    return [...seen].some((v) => v > 0 && v < 100) || (await bar.count()) === 0;
  }, { timeout: 20000, message: 'the progress to move' });
  assert.ok([...seen].some((v) => v > 0 && v < 100), `progress seen: ${[...seen]}`);
  await page.locator('.doc-line', { hasText: 'facade.jpg' }).waitFor({ timeout: 20000 });
  await page.getByText('Attached Documents (2)').waitFor();
  await context.close();
});
