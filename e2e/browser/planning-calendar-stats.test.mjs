// The month calendar and the statistics against a real server: tasks planned through the API show
// on their days, the filters and the month survive a reload, the day and badge clicks open the
// drawers, worked time shows per day; completing a task changes the statistics, and the CSV and
// PNG downloads hold what the page shows.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { asUser, openWorkspace, startWorkspaceStack, taskRow, openFolder, until } from './workspace-support.mjs';

const pad = (n) => String(n).padStart(2, '0');
const now = new Date();
const month = `${now.getFullYear()}-${pad(now.getMonth() + 1)}`;
const day = (n) => `${month}-${pad(n)}`;
const monthTitle = (date) => `${date.toLocaleString('en-US', { month: 'long' })} ${date.getFullYear()}`;

describe('planning: calendar and statistics', () => {
  let stack;
  let api;
  const ids = {};

  before(async () => {
    stack = await startWorkspaceStack();
    api = asUser(stack.call, stack.admin);
    const web = (await api('POST', '/api/folders', { title: 'Website' })).folder;
    const ads = (await api('POST', '/api/folders', { title: 'Ads' })).folder;
    ids.web = web.id;
    ids.ads = ads.id;
    const task = async (folder, body) => (await api('POST', `/api/folders/${folder.id}/tasks`, body)).task.id;
    ids.homepage = await task(web, { title: 'Homepage copy', planned_date: day(3), due_date: day(3) });
    ids.launch = await task(web, { title: 'Launch checklist', planned_date: day(12), due_date: day(20) });
    ids.banner = await task(ads, { title: 'Banner set', planned_date: day(12) });
    // A session of 1 h 30 m on the 12th, and 90 seconds on the 20th.
    const at = (date, h, m, s = 0) => new Date(now.getFullYear(), now.getMonth(), date, h, m, s).toISOString();
    await api('POST', '/api/time-entries', { trackable_type: 'task', trackable_id: ids.launch, start_time: at(12, 9, 0), end_time: at(12, 10, 30) });
    await api('POST', '/api/time-entries', { trackable_type: 'task', trackable_id: ids.banner, start_time: at(20, 9, 0), end_time: at(20, 9, 1, 30) });
  });
  after(() => stack?.stop());

  const badges = (page, date) => page.locator(`.cal-day[data-day="${date}"] .cal-badge`);
  const badgeIds = (page, date) => badges(page, date).evaluateAll((list) => list.map((b) => b.dataset.badge));

  test('tasks show on their days; filters, month and hours persist; clicks open the drawers', async () => {
    const { context, page } = await openWorkspace(stack, stack.admin, 'calendar');
    await page.locator('.cal-title', { hasText: monthTitle(now) }).waitFor();
    await badges(page, day(3)).first().waitFor();
    assert.deepEqual(await badgeIds(page, day(3)), [`${ids.homepage}-planned`, `${ids.homepage}-due`]);
    assert.deepEqual(await badgeIds(page, day(12)), [`${ids.launch}-planned`, `${ids.banner}-planned`]);
    assert.deepEqual(await badgeIds(page, day(20)), [`${ids.launch}-due`]);
    const weekdays = await page.locator('.cal-weekday').allInnerTexts();
    assert.deepEqual(weekdays.map((w) => w.trim().toLowerCase()), ['mon', 'tue', 'wed', 'thu', 'fri', 'sat', 'sun']);

    // Worked hours are off until switched on, then rounded to the minute.
    assert.equal(await page.locator('.cal-day-hours').count(), 0);
    await page.getByLabel('Show worked hours').check();
    await page.locator(`.cal-day[data-day="${day(12)}"] .cal-day-hours`, { hasText: '1h 30m' }).waitFor();
    await page.locator(`.cal-day[data-day="${day(20)}"] .cal-day-hours`, { hasText: '2m' }).waitFor();

    // Filters: one folder, no due badges; then the next month. All of it survives a reload.
    await page.locator('select.cal-folder').selectOption({ label: 'Ads' });
    await page.getByLabel('Due', { exact: true }).uncheck();
    await until(async () => (await badgeIds(page, day(12))).join() === `${ids.banner}-planned`, { message: 'folder filter' });
    assert.equal(await badges(page, day(3)).count(), 0);
    await page.locator('.cal-next').click();
    const next = new Date(now.getFullYear(), now.getMonth() + 1, 1);
    await page.locator('.cal-title', { hasText: monthTitle(next) }).waitFor();
    await page.reload();
    await page.locator('.cal-title', { hasText: monthTitle(next) }).waitFor();
    assert.equal(await page.locator('select.cal-folder').inputValue(), String(ids.ads));
    assert.equal(await page.getByLabel('Due', { exact: true }).isChecked(), false);
    assert.equal(await page.getByLabel('Show worked hours').isChecked(), true);
    await page.getByRole('button', { name: 'Today' }).click();
    await page.locator('.cal-title', { hasText: monthTitle(now) }).waitFor();
    await badges(page, day(12)).first().waitFor();
    assert.deepEqual(await badgeIds(page, day(12)), [`${ids.banner}-planned`]);

    // A badge opens the task's details; a day's header opens a new task planned that day, in the
    // filtered folder, and the new task shows on its day at once.
    await page.locator(`[data-badge="${ids.banner}-planned"]`).click();
    const drawer = page.locator('.drawer-panel');
    await drawer.getByText('Banner set').first().waitFor();
    await drawer.locator('.drawer-close').click();
    await drawer.waitFor({ state: 'detached' });
    await page.locator(`.cal-day[data-day="${day(15)}"] .cal-day-head`).click();
    await drawer.getByText('Create New Task').waitFor();
    assert.equal(await drawer.getByLabel('Planned Date').inputValue(), day(15));
    await drawer.getByLabel('Task Title').fill('Retargeting brief');
    await drawer.getByRole('button', { name: 'Create Task' }).click();
    await drawer.waitFor({ state: 'detached' });
    await page.locator(`.cal-day[data-day="${day(15)}"] .cal-badge`, { hasText: 'Retargeting brief' }).waitFor();
    const created = (await api('GET', '/api/tasks')).find((t) => t.title === 'Retargeting brief');
    assert.equal(created.folder.id, ids.ads);
    assert.equal(created.planned_date, day(15));
    await context.close();
  });

  test('completing a task changes the statistics; CSV and PNG hold what is shown', async () => {
    const { context, page } = await openWorkspace(stack, stack.admin, 'stats');
    const completionText = page.locator('.stats-card--completion .stats-note');
    await completionText.waitFor();
    const before = await completionText.innerText();
    const [, doneBefore, totalBefore] = /(\d+) completed out of (\d+) tasks/.exec(before).map(Number);
    assert.equal(doneBefore, 0);
    await page.getByRole('button', { name: 'All', exact: true }).click();
    await page.locator('.stats-table tr[data-folder-id]').first().waitFor();
    // Website has the 1 h 30 m of its task; Ads the 90 seconds of its own.
    const rows = await page.locator('.stats-table tr[data-folder-id]').evaluateAll((list) => list.map((r) => [...r.cells].map((c) => c.innerText.trim())));
    assert.deepEqual(rows.map((r) => [r[0], r[1], r[2], r[4]]), [['Website', '2', '0', '1h 30m'], ['Ads', '2', '0', '0h 1m']]);
    await page.locator('.stats-panel--daily canvas').first().waitFor();
    await page.locator('.stats-panel--folders canvas').first().waitFor();

    // Complete a task from its folder as a user would, then come back to the statistics.
    await openFolder(page, 'Website');
    await taskRow(page, 'Homepage copy').locator('.complete-box').check();
    await page.locator('.task-row.completed', { hasText: 'Homepage copy' }).waitFor();
    await page.locator('.nav-row', { hasText: 'Stats' }).click();
    await until(async () => (await completionText.isVisible()) && (await completionText.innerText()).startsWith('1 completed'), { message: 'completion after the change' });
    assert.equal(await completionText.innerText(), `1 completed out of ${totalBefore} tasks`);
    const rate = Math.round((1 / totalBefore) * 100);
    assert.equal(await page.locator('.stats-card--completion .stats-figure').innerText(), `${rate}%`);

    // The folders CSV and the ring chart's PNG.
    await page.getByRole('button', { name: 'All', exact: true }).click();
    await page.locator('.stats-table tr[data-folder-id]').first().waitFor();
    const [csv] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Folders as CSV' }).click()]);
    assert.match(csv.suggestedFilename(), /^stats_folders_all_\d{4}-\d{2}-\d{2}\.csv$/);
    const text = (await readFile(await csv.path(), 'utf8')).replace(/^\uFEFF/, '');
    assert.deepEqual(text.trim().split('\r\n'), [
      'folder,seconds,hours,percent,total_tasks,completed_tasks',
      'Website,5400,1.50,98,2,1',
      'Ads,90,0.03,2,2,0',
    ]);
    await page.locator('.stats-panel--folders canvas').first().waitFor();
    const [png] = await Promise.all([page.waitForEvent('download'), page.locator('.stats-panel--folders .stats-png').click()]);
    const bytes = await readFile(await png.path());
    assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    assert.ok(bytes.length > 2000, `a drawn chart, not an empty image (${bytes.length} bytes)`);
    await context.close();
  });
});
