// The All Tasks tab against a real server: the add wizard planning tasks over working days, quick
// add, completing and timing tasks from the list, collecting tasks in collection mode, and the view
// settings kept across a reload.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { answerDialog, asUser, openWorkspace, startWorkspaceStack, until } from './workspace-support.mjs';

let stack;
let api;
before(async () => {
  stack = await startWorkspaceStack();
  api = asUser(stack.call, stack.admin);
});
after(() => stack?.stop());

const view = (page) => page.locator('.all-tasks-view');
const row = (page, title) =>
  view(page).locator('.task-row', { has: page.locator('.task-title', { hasText: new RegExp(`^${title}$`) }) });
const groupTitles = (page) => view(page).locator('.group-head .group-title').allInnerTexts();
const shownTitles = (page) => view(page).locator('.task-row .task-title').allInnerTexts();
const control = (page, label) => page.locator('.all-tasks-controls').getByLabel(label, { exact: true });
const allTasks = () => api('GET', '/api/tasks');
/** Scrolls the list to its end once groups are drawn (rows far below are not drawn before). */
async function scrollToEnd(page) {
  await view(page).locator('.group-head').first().waitFor();
  await view(page).evaluate((scroller) => scroller.scrollTo(0, scroller.scrollHeight));
}

async function openAllTasks(account = stack.admin) {
  const opened = await openWorkspace(stack, account, 'all-tasks');
  await opened.page.locator('.all-tasks-header').waitFor();
  await opened.page.getByText('Loading tasks...').waitFor({ state: 'detached' });
  return opened;
}

describe('all tasks', () => {
  test('the wizard plans six tasks over working days into a new list; the list shows them with their dates', async () => {
    const { folder } = await api('POST', '/api/folders', { title: 'Launch' });
    await api('POST', '/api/folders', { title: 'Another folder' });
    const { page, context } = await openAllTasks();
    await page.locator('.quick-folder').selectOption({ label: 'Launch' });
    await page.getByRole('button', { name: 'Switch to Bulk Mode (One per line)' }).click();

    // Without text the wizard refuses.
    await page.getByRole('button', { name: 'Add Wizard' }).click();
    await page.locator('.dialog-box').getByText('Please enter some tasks (one per line) in the textarea first.').waitFor();
    await answerDialog(page, 'OK');

    await page.getByPlaceholder('Enter tasks, one per line...').fill('Brief\nOutline\n\n  Draft  \nReview by Sam\nRevise\nPublish\n');
    await page.getByLabel('Aggregate tasks into a new Task List').check();
    await page.getByPlaceholder('Enter Task List name...').fill('Launch plan');
    await page.getByRole('button', { name: 'Add Wizard' }).click();
    const wizard = page.locator('.drawer-panel');
    await wizard.getByText('Add Wizard & Auto-Scheduling').waitFor();
    const rows = wizard.locator('.wizard-row');
    assert.equal(await rows.count(), 6);
    // Start Friday 8 January 2027, four hours a day, weekends skipped.
    await wizard.getByLabel('Start Date').fill('2027-01-08');
    await wizard.getByLabel('Daily Capacity (Hours)').fill('4');
    await wizard.getByRole('button', { name: 'Auto-Schedule' }).click();
    const estimates = [120, 120, 180, 300, 300, 60];
    for (const [index, minutes] of estimates.entries()) await rows.nth(index).getByLabel('Est (Minutes)').fill(String(minutes));
    // The fourth is nobody's: it takes the day of the row before and uses none of its time.
    await rows.nth(3).getByLabel('Assignee').selectOption({ label: '-- Unassigned --' });
    const expected = ['2027-01-08', '2027-01-08', '2027-01-11', '2027-01-11', '2027-01-12', '2027-01-13'];
    await until(async () => {
      const planned = await rows.locator('input[aria-label="Planned Date"]').evaluateAll((inputs) => inputs.map((i) => i.value));
      return JSON.stringify(planned) === JSON.stringify(expected);
    }, { message: 'the wizard dates' });
    await wizard.getByRole('button', { name: 'Confirm & Save Tasks (6)' }).click();
    await wizard.waitFor({ state: 'detached' });
    assert.equal(await page.getByPlaceholder('Enter tasks, one per line...').inputValue(), '', 'the text is cleared');
    assert.equal(await page.getByLabel('Aggregate tasks into a new Task List').isChecked(), false);

    // The server holds them in a new list of the folder, with their dates and estimates.
    const saved = (await allTasks()).filter((task) => task.folder?.id === folder.id);
    assert.deepEqual(
      saved.map((t) => [t.title, t.planned_date, t.due_date, t.estimated_minutes, t.assigned_to, t.task_list_title]),
      ['Brief', 'Outline', 'Draft', 'Review by Sam', 'Revise', 'Publish'].map((title, i) => [
        title, expected[i], expected[i], estimates[i], i === 3 ? null : stack.admin.user.id, 'Launch plan',
      ]),
    );

    // The list shows them at once, in the folder's group, each with its list badge and due date.
    await row(page, 'Publish').waitFor();
    const launch = view(page).locator('.group-head', { hasText: 'Launch' }).first();
    assert.match(await launch.innerText(), /Launch\s*\(6 tasks\)/);
    assert.equal(await row(page, 'Draft').locator('.list-badge').innerText(), 'Launch plan');
    assert.equal(await row(page, 'Revise').locator('.due-badge').innerText(), 'Jan 12, 2027');
    assert.equal(await row(page, 'Publish').locator('.date').innerText(), 'Jan 13, 2027');
    // By estimation: 60, 120, 120, 180, 300, 300 minutes.
    await page.getByRole('button', { name: 'By Estimation' }).click();
    await until(async () => JSON.stringify(await groupTitles(page)) === '["Sorted by Estimation"]', { message: 'estimation grouping' });
    assert.deepEqual(await shownTitles(page), ['Publish', 'Brief', 'Outline', 'Draft', 'Review by Sam', 'Revise']);

    // The calendar of January 2027 shows each task planned and due on the day the wizard gave it.
    await page.locator('.nav-row', { hasText: 'Calendar' }).click();
    await page.locator('.cal-title').waitFor();
    const today = new Date();
    const steps = (2027 - today.getFullYear()) * 12 - today.getMonth();
    for (let i = 0; i < Math.abs(steps); i++) await page.locator(steps > 0 ? '.cal-next' : '.cal-prev').click();
    await page.locator('.cal-title', { hasText: 'January 2027' }).waitFor();
    for (const date of new Set(expected)) {
      const want = saved.filter((t) => t.planned_date === date).flatMap((t) => [`${t.id}-planned`, `${t.id}-due`]);
      const badges = page.locator(`.cal-day[data-day="${date}"] .cal-badge`);
      await until(async () => (await badges.count()) === want.length, { message: `the badges of ${date}` });
      const shown = await badges.evaluateAll((list) => list.map((b) => b.dataset.badge));
      assert.deepEqual(shown.sort(), want.sort(), date);
    }
    await context.close();
  });

  test('quick add: one task with Enter, several gathered into "Bulk Tasks", into the filtered folder', async () => {
    const { folder: home } = await api('POST', '/api/folders', { title: 'Home chores' });
    const { page, context } = await openAllTasks();
    await page.locator('.quick-folder').selectOption({ label: 'Home chores' });
    const single = page.getByPlaceholder('What needs to be done? Press Enter to add.');
    await single.fill('  Water the plants  ');
    await single.press('Enter');
    await row(page, 'Water the plants').waitFor();
    assert.equal(await single.inputValue(), '');
    await until(() => single.evaluate((field) => document.activeElement === field), { message: 'focus back in the field' });

    // With a folder filter the folder select goes away and the filter decides the folder.
    const { folder: garden } = await api('POST', '/api/folders', { title: 'Garden' });
    await page.reload();
    await control(page, 'Folder Filter').selectOption({ label: 'Garden' });
    assert.equal(await page.locator('.quick-folder').count(), 0);
    await page.getByRole('button', { name: 'Switch to Bulk Mode (One per line)' }).click();
    const bulk = page.getByPlaceholder('Enter tasks, one per line...');
    await bulk.fill('Rake leaves\n\nMow lawn');
    await page.getByLabel('Aggregate tasks into a new Task List').check();
    await bulk.press('Control+Enter');
    await row(page, 'Mow lawn').waitFor();
    const tasks = await allTasks();
    const placed = (title) => tasks.find((t) => t.title === title);
    assert.equal(placed('Water the plants').folder.id, home.id);
    assert.equal(placed('Water the plants').task_list_title, null);
    assert.deepEqual([placed('Rake leaves').folder.id, placed('Rake leaves').task_list_title], [garden.id, 'Bulk Tasks']);
    assert.equal(placed('Mow lawn').task_list_title, 'Bulk Tasks');
    await context.close();
  });

  test('completing a task from the list, timing one, and the row menu and drawer', async () => {
    const { folder } = await api('POST', '/api/folders', { title: 'Chores' });
    await api('POST', `/api/folders/${folder.id}/tasks`, { titles: ['Sweep floor', 'Fold laundry'] });
    const { page, context } = await openAllTasks();
    await page.locator('.quick-folder').waitFor();
    await control(page, 'Folder Filter').selectOption({ label: 'Chores' });
    await until(async () => (await shownTitles(page)).length === 2, { message: 'two chores' });
    assert.equal(await page.locator('.found-count').innerText(), 'Found 2 tasks');

    // Active only: a completed task leaves the list.
    await row(page, 'Sweep floor').getByRole('checkbox', { name: 'Complete Sweep floor' }).click();
    await row(page, 'Sweep floor').waitFor({ state: 'detached' });
    assert.equal(await page.locator('.found-count').innerText(), 'Found 1 tasks');
    assert.equal((await allTasks()).find((t) => t.title === 'Sweep floor').completed, true);
    await control(page, 'Status').selectOption('completed');
    await row(page, 'Sweep floor').waitFor();
    assert.match(await row(page, 'Sweep floor').getAttribute('class'), /\bcompleted\b/);

    // A timer started from a row runs in that row.
    await control(page, 'Status').selectOption('active');
    const laundry = row(page, 'Fold laundry');
    await laundry.getByRole('button', { name: 'Start Tracking Time' }).click();
    await laundry.locator('.running-clock').waitFor();

    // The row opens the task drawer; right-click opens the task menu.
    await laundry.locator('.task-title').click();
    const drawer = page.locator('.drawer-panel');
    await drawer.getByText('Fold laundry').first().waitFor();
    await page.keyboard.press('Escape');
    await drawer.waitFor({ state: 'detached' });
    await laundry.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Open / Details' }).waitFor();
    await page.keyboard.press('Escape');
    await context.close();
  });

  test('collection mode: a Sel column, tasks collected with their folder and list, gone when switched off', async () => {
    const { folder } = await api('POST', '/api/folders', { title: 'Pantry' });
    await api('POST', `/api/folders/${folder.id}/tasks`, { titles: ['Buy flour', 'Buy sugar'], task_list_title: 'Shopping' });
    await api('POST', `/api/folders/${folder.id}/tasks`, { title: 'Check shelves' });
    const { page, context } = await openAllTasks();
    await control(page, 'Folder Filter').selectOption({ label: 'Pantry' });
    await until(async () => (await shownTitles(page)).length === 3, { message: 'the pantry tasks' });
    const sel = (title) => row(page, title).getByRole('checkbox', { name: `Collect ${title}` });
    const basket = page.locator('.collection-basket');
    const columnHeads = () => view(page).locator('.columns-head [role="columnheader"]').allTextContents();
    assert.equal(await page.locator('.sel-box').count(), 0, 'no Sel boxes outside collection mode');
    assert.equal((await columnHeads())[0], '');

    await view(page).getByRole('button', { name: 'Collection Mode' }).click();
    await sel('Buy flour').check();
    await sel('Check shelves').check();
    // A double click on a row collects its task too.
    await row(page, 'Buy sugar').locator('.task-title').dblclick();
    await basket.locator('.basket-badge', { hasText: '3' }).waitFor();
    assert.equal(await sel('Buy sugar').isChecked(), true);
    assert.equal((await columnHeads())[0], 'Sel');
    const collected = await basket.locator('.basket-task').evaluateAll((items) =>
      items.map((item) => [item.querySelector('.basket-task-title').textContent.trim(), item.querySelector('.basket-task-meta').textContent.trim()]));
    assert.deepEqual(collected, [['Buy flour', 'Pantry > Shopping'], ['Check shelves', 'Pantry'], ['Buy sugar', 'Pantry > Shopping']]);
    await sel('Check shelves').uncheck();
    await basket.locator('.basket-badge', { hasText: '2' }).waitFor();

    // The boxes follow the basket across a regrouping, which draws the rows anew.
    await page.getByRole('button', { name: 'By Due Date' }).click();
    await until(async () => JSON.stringify(await groupTitles(page)) === '["No Date"]', { message: 'due-date grouping' });
    assert.deepEqual(await Promise.all(['Buy flour', 'Buy sugar', 'Check shelves'].map((title) => sel(title).isChecked())), [true, true, false]);

    // Switching it off empties the basket and takes the column away.
    await view(page).getByRole('button', { name: 'Collection Mode' }).click();
    await basket.waitFor({ state: 'detached' });
    assert.equal(await page.locator('.sel-box').count(), 0);
    await view(page).getByRole('button', { name: 'Collection Mode' }).click();
    await basket.locator('.basket-badge', { hasText: '0' }).waitFor();
    assert.equal(await sel('Buy flour').isChecked(), false);
    await context.close();
  });

  test('grouping, filters and sort survive a reload; search and collapsed groups do not', async () => {
    const { folder: work } = await api('POST', '/api/folders', { title: 'Work' });
    const { folder: play } = await api('POST', '/api/folders', { title: 'Play' });
    const me = stack.admin.user.id;
    await api('POST', `/api/folders/${work.id}/tasks`, { title: 'Quarterly review', priority_id: 'high', tags: ['office'], assigned_to: me, due_date: '2020-05-01' });
    await api('POST', `/api/folders/${work.id}/tasks`, { title: 'Expense claims', priority_id: 'low', tags: ['office'], assigned_to: me });
    await api('POST', `/api/folders/${work.id}/tasks`, { title: 'Team lunch', priority_id: 'high', tags: ['office'] });
    await api('POST', `/api/folders/${play.id}/tasks`, { title: 'Board games night', priority_id: 'high', assigned_to: me });
    await api('POST', '/api/users/settings', { setting_key: 'custom_tags', setting_value: JSON.stringify([{ name: 'office', color: '#0f62fe' }]) });

    const { page, context } = await openAllTasks();
    await page.locator('.quick-folder').waitFor();
    await page.getByRole('button', { name: 'By Due Date' }).click();
    await control(page, 'Status').selectOption('all');
    await control(page, 'Assignee').selectOption('me');
    await control(page, 'Folder Filter').selectOption({ label: 'Work' });
    await control(page, 'Tag Filter').selectOption('office');
    await control(page, 'Ordinamento').selectOption('priority_desc');
    await until(async () => JSON.stringify(await shownTitles(page)) === '["Quarterly review","Expense claims"]', { message: 'filtered list' });
    assert.deepEqual(await groupTitles(page), ['Overdue', 'No Date']);
    await control(page, 'Priorità').selectOption({ label: 'Alta' });
    await until(async () => JSON.stringify(await shownTitles(page)) === '["Quarterly review"]', { message: 'priority filter' });
    await control(page, 'Search').fill('nothing like this');
    await page.getByText('No tasks found matching your filters.').waitFor();

    await page.reload();
    await page.getByText('Loading tasks...').waitFor({ state: 'detached' });
    assert.equal(await control(page, 'Search').inputValue(), '', 'the search starts empty');
    await row(page, 'Quarterly review').waitFor();
    assert.deepEqual(await shownTitles(page), ['Quarterly review']);
    assert.equal(await page.getByRole('button', { name: 'By Due Date' }).getAttribute('aria-pressed'), 'true');
    const values = {};
    for (const label of ['Status', 'Assignee', 'Folder Filter', 'Priorità', 'Tag Filter', 'Ordinamento']) {
      values[label] = await control(page, label).inputValue();
    }
    assert.deepEqual(values, {
      Status: 'all', Assignee: 'me', 'Folder Filter': String(work.id), Priorità: 'high', 'Tag Filter': 'office', Ordinamento: 'priority_desc',
    });
    const stored = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage).filter((k) => k.startsWith('allTasks')).map((k) => [k, localStorage.getItem(k)])));
    assert.deepEqual(stored, {
      allTasksViewTab: 'due_date', allTasksFilterStatus: 'all', allTasksFilterAssignee: 'me', allTasksFilterFolderId: String(work.id),
      allTasksFilterPriority: 'high', allTasksFilterTag: 'office', allTasksSortBy: 'priority_desc',
    });

    // Folder groups collapse from their header; after a reload they are expanded again.
    for (const label of ['Assignee', 'Priorità', 'Tag Filter']) await control(page, label).selectOption('all');
    await control(page, 'Folder Filter').selectOption({ label: 'All Folders' });
    await page.getByRole('button', { name: 'By Folder' }).click();
    // Earlier tests' folders come first: the Work group is drawn once scrolled to.
    await scrollToEnd(page);
    const workHead = view(page).locator('.group-head', { hasText: /^Work/ });
    await workHead.waitFor();
    await workHead.click();
    await row(page, 'Team lunch').waitFor({ state: 'detached' });
    assert.equal(await workHead.getAttribute('aria-expanded'), 'false');
    await row(page, 'Board games night').waitFor();
    // From the keyboard: Enter expands it again, Space collapses it.
    await workHead.focus();
    await page.keyboard.press('Enter');
    await row(page, 'Team lunch').waitFor();
    assert.equal(await workHead.getAttribute('aria-expanded'), 'true');
    await page.keyboard.press('Space');
    await row(page, 'Team lunch').waitFor({ state: 'detached' });
    await page.reload();
    await scrollToEnd(page);
    await row(page, 'Team lunch').waitFor();

    // A stored filter naming a folder that is gone shows no tasks until it is changed.
    await api('DELETE', `/api/folders/${play.id}`);
    await page.evaluate((id) => localStorage.setItem('allTasksFilterFolderId', String(id)), play.id);
    await page.reload();
    await page.getByText('No tasks found matching your filters.').waitFor();
    await control(page, 'Folder Filter').selectOption({ label: 'All Folders' });
    await scrollToEnd(page);
    await row(page, 'Team lunch').waitFor();
    await context.close();
  });
});
