// Shared set-up of the workspace browser tests: a real server, a real Chromium, accounts made
// through the API, and helpers that drive the folder view as a user would.
import { apiClient, signUp, startServer } from '../lib/server.mjs';
import { launchBrowser } from '../lib/browser.mjs';

export async function startWorkspaceStack() {
  const server = await startServer();
  const browser = await launchBrowser();
  const call = apiClient(server.url);
  // The first account of a fresh server is the admin.
  const admin = await signUp(call, { name: 'Ada Admin' });
  return {
    server,
    browser,
    call,
    admin,
    app: (path = '') => `${server.url}/app/${path.replace(/^\//, '')}`,
    async stop() {
      await browser.close();
      await server.stop();
    },
  };
}

/** Calls the API as `account` and fails loudly on an error status. */
export function asUser(call, account) {
  return async (method, path, body) => {
    const res = await call(method, path, { token: account.token, body });
    if (res.status >= 400) throw new Error(`${method} ${path}: ${res.status} ${JSON.stringify(res.body)}`);
    return res.body;
  };
}

/** A signed-in page for `account` (the session is put in local storage, as the sign-in page does). */
export async function openWorkspace(stack, account, path = '') {
  const context = await stack.browser.newContext({ viewport: { width: 1400, height: 900 } });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(stack.app('login'));
  await page.evaluate(({ token, user }) => {
    localStorage.setItem('token', token);
    localStorage.setItem('user', JSON.stringify(user));
  }, account);
  await page.goto(stack.app(path));
  await page.locator('.folder-sidebar').waitFor();
  return { context, page };
}

export const treeRow = (page, title) => page.locator('.tree-row', { has: page.locator('.tree-title', { hasText: new RegExp(`^${title}$`) }) });
export const taskRow = (page, title) => page.locator('.task-row', { has: page.locator('.task-title', { hasText: new RegExp(`^${title}$`) }) });
export const listRow = (page, title) => page.locator('.list-row', { has: page.locator('.task-title', { hasText: new RegExp(`^${title}$`) }) });

/** Opens a folder from the sidebar and waits for its view. */
export async function openFolder(page, title) {
  await treeRow(page, title).click();
  await page.locator('.folder-title', { hasText: title }).waitFor();
  await page.getByText('Loading workspace tasks...').waitFor({ state: 'detached' });
}

/** Top-level rows of the tasks table, titles in display order. */
export const topTitles = (page) => page.locator('.task-table > .task-row .task-title, .task-table > .task-list-block > .list-row .task-title').allInnerTexts();

/** Answers the open confirmation or alert with its main button. */
export async function answerDialog(page, name = /Confirm|OK/) {
  const button = page.locator('.dialog-box').getByRole('button', { name });
  await button.first().click();
}

/** Waits until fn() (async) returns a truthy value. */
export async function until(fn, { timeout = 8000, message = 'condition' } = {}) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    last = await fn();
    if (last) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out waiting for ${message} (last: ${JSON.stringify(last)})`);
}
