// Documents dropped from the desktop onto folder cards, in Chromium against a real server: an
// empty placeholder takes one, a binder takes several, and a deposited placeholder takes none.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { asUser, openFolder, openWorkspace, startWorkspaceStack, until } from './workspace-support.mjs';

let stack;
let api;
let file;
let binder;
before(async () => {
  stack = await startWorkspaceStack();
  api = asUser(stack.call, stack.admin);
  const { folder } = await api('POST', '/api/folders', { title: 'Inbox' });
  ({ file } = await api('POST', `/api/folders/${folder.id}/files`, { title: 'Signed contract', description: '' }));
  ({ binder } = await api('POST', `/api/folders/${folder.id}/binders`, { title: 'Photos', description: '' }));
});
after(() => stack?.stop());

/** Drags documents (name → text) over a card and drops them, as the desktop's file manager does. */
async function drop(card, documents) {
  const transfer = await card.page().evaluateHandle((entries) => {
    const data = new DataTransfer();
    for (const [name, text] of entries) data.items.add(new File([text], name, { type: 'text/plain' }));
    return data;
  }, Object.entries(documents));
  await card.dispatchEvent('dragover', { dataTransfer: transfer });
  const highlighted = await card.locator('.card-extras.drop-over').count();
  await card.dispatchEvent('drop', { dataTransfer: transfer });
  return highlighted > 0;
}

async function stored(id) {
  const res = await fetch(`${stack.server.url}/api/files/${id}/download?token=${stack.admin.token}`);
  assert.equal(res.status, 200);
  return res.text();
}

test('documents dropped on cards fill an empty placeholder and a binder; a deposited placeholder refuses them', async () => {
  const { page, context } = await openWorkspace(stack, stack.admin);
  await openFolder(page, 'Inbox');
  const card = (title) => page.locator('.doc-card', { hasText: title });

  assert.equal(await drop(card('Signed contract'), { 'contract.txt': 'signed on 3 March' }), true, 'the card shows it takes the drop');
  await card('Signed contract').locator('.pill', { hasText: 'Deposited' }).waitFor();
  assert.equal(await stored(file.id), 'signed on 3 March');

  assert.equal(await drop(card('Photos'), { 'beach.txt': 'sand', 'hills.txt': 'grass' }), true);
  await card('Photos').locator('.pill', { hasText: '2 files' }).waitFor();
  const names = await until(async () => {
    const { files } = await api('GET', `/api/binders/${binder.id}`);
    return files.length === 2 && files.map((f) => f.filename).sort();
  });
  assert.deepEqual(names, ['beach.txt', 'hills.txt']);

  // A deposited placeholder is cleared before it takes another document: the drop is ignored.
  assert.equal(await drop(card('Signed contract'), { 'other.txt': 'not this one' }), false);
  assert.equal(await card('Signed contract').locator('.upload-list').count(), 0);
  assert.equal(await stored(file.id), 'signed on 3 March');
  await context.close();
});
