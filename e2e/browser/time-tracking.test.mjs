// Time tracking as a user meets it, against a real server: a timer started from a task row ticks
// in the sidebar and the row, is paused with a note from the task drawer, resumed from the paused
// list; sessions logged by hand; an hour pack bought for a folder and its balance falling.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { answerDialog, asUser, openFolder, openWorkspace, startWorkspaceStack, taskRow, until } from './workspace-support.mjs';

let stack;
let api;
let clients;
before(async () => {
  stack = await startWorkspaceStack();
  api = asUser(stack.call, stack.admin);
  clients = (await api('POST', '/api/folders', { title: 'Clients' })).folder;
  await api('POST', `/api/folders/${clients.id}/tasks`, { title: 'Write report', estimated_minutes: 90 });
  await api('POST', `/api/folders/${clients.id}/tasks`, { title: 'Call back' });
});
after(() => stack?.stop());

/** Seconds shown by a clock text "mm:ss" or "hh:mm:ss". */
const seconds = (text) => text.trim().split(':').map(Number).reduce((sum, part) => sum * 60 + part, 0);

describe('time tracking', () => {
  test('start from a row, tick, pause with a note, resume, and log a session by hand', async () => {
    const { page, context } = await openWorkspace(stack, stack.admin);
    await openFolder(page, 'Clients');
    const row = taskRow(page, 'Write report');
    await row.locator('.time-badge', { hasText: '0m / 1h 30m' }).waitFor();

    await row.getByRole('button', { name: 'Start Tracking Time' }).click();
    const widgetRow = page.locator('.timers-widget .timer-row.active', { hasText: 'Write report' });
    await widgetRow.waitFor();
    assert.match(await widgetRow.innerText(), /in Clients/);
    // Both clocks move on by themselves, once a second.
    const clock = widgetRow.locator('.timer-clock');
    const first = seconds(await clock.innerText());
    await until(async () => seconds(await clock.innerText()) >= first + 2, { message: 'the sidebar clock to tick' });
    await until(async () => seconds(await row.locator('.running-clock').innerText()) >= 2, { message: 'the row clock to tick' });
    await row.getByRole('button', { name: 'Pause Tracking Time' }).waitFor();
    assert.equal(await taskRow(page, 'Call back').locator('.running-clock').count(), 0);

    // Pause with a note from the task drawer: cancelling keeps it running.
    await row.locator('.task-title').click();
    const drawer = page.locator('.drawer-panel');
    await drawer.getByRole('button', { name: 'Time Tracking' }).click();
    await drawer.getByText('No sessions tracked yet.').waitFor();
    await drawer.getByText('Active Session:').waitFor();
    await drawer.getByRole('button', { name: 'Pause Timer' }).click();
    const prompt = page.getByRole('dialog');
    await prompt.getByText('What did you work on in this session? (Optional)').waitFor();
    await prompt.getByRole('button', { name: 'Cancel' }).click();
    await drawer.getByRole('button', { name: 'Pause Timer' }).click();
    await prompt.getByRole('textbox').fill('Drafted the outline');
    await prompt.getByRole('button', { name: 'OK' }).click();
    await drawer.locator('.session-history li', { hasText: 'Drafted the outline' }).waitFor();
    await drawer.getByRole('button', { name: 'Start Timer' }).waitFor();
    const paused = page.locator('.timers-widget .timer-row.paused', { hasText: 'Write report' });
    await paused.getByText('Paused').waitFor();
    assert.equal(await page.locator('.timers-widget .timer-row.active').count(), 0);
    const [entry] = (await api('GET', '/api/tasks/' + (await row.getAttribute('data-task-id')))).time_entries;
    assert.equal(entry.description, 'Drafted the outline');

    // A session by hand: an end before the start is refused and nothing is sent.
    await drawer.getByRole('button', { name: 'Log Manual Time Session' }).click();
    await drawer.getByLabel('Start Time').fill('2026-03-02T10:00');
    await drawer.getByLabel('End Time').fill('2026-03-02T09:00');
    await drawer.getByRole('button', { name: 'Save Log' }).click();
    await page.locator('.dialog-box').getByText('The end time must be after the start time.').waitFor();
    await answerDialog(page, 'OK');
    await drawer.getByLabel('End Time').fill('2026-03-02T11:30');
    await drawer.getByLabel('Notes / Description').fill('Client call');
    await drawer.getByRole('button', { name: 'Save Log' }).click();
    const logged = drawer.locator('.session-history li', { hasText: 'Client call' });
    await logged.getByText('1h 30m').waitFor();
    await drawer.getByRole('button', { name: 'Log Manual Time Session' }).waitFor();
    assert.match(await drawer.locator('.total-line').innerText(), /Total Time Tracked:\s+1h 30m/);

    // Deleting the logged session asks first.
    await logged.getByRole('button', { name: 'Delete session' }).click();
    await answerDialog(page, 'Confirm');
    await logged.waitFor({ state: 'detached' });
    await drawer.locator('.drawer-footer').getByRole('button', { name: 'Close' }).click();

    // Resume from the paused list.
    await paused.getByRole('button', { name: 'Resume Timer' }).click();
    await widgetRow.waitFor();
    await paused.waitFor({ state: 'detached' });
    await widgetRow.getByRole('button', { name: 'Pause Timer' }).click();
    await paused.waitFor();
    await context.close();
  });

  test('an hour pack for a folder, and the balance falling with the sessions logged on it', async () => {
    const { page, context } = await openWorkspace(stack, stack.admin);
    await openFolder(page, 'Clients');
    await page.locator('.folder-header').getByRole('button', { name: 'Details' }).click();
    const drawer = page.locator('.drawer-panel');
    await drawer.getByRole('button', { name: 'Time Budget & Tracking' }).click();
    await drawer.getByText('No hour packs purchased.').waitFor();
    const balance = drawer.getByTestId('balance-card');

    await drawer.getByRole('button', { name: 'Purchase / Add Hour Pack' }).click();
    await drawer.getByRole('button', { name: 'Save Hour Pack' }).click();
    await page.locator('.dialog-box').getByText('Please enter a valid number of hours.').waitFor();
    await answerDialog(page, 'OK');
    await drawer.getByLabel('Hours Purchased').fill('2.5');
    await drawer.getByLabel('Notes (e.g. Invoice #, client reference)').fill('Invoice 42');
    await drawer.getByRole('button', { name: 'Save Hour Pack' }).click();
    await drawer.locator('.hour-packs li', { hasText: 'Invoice 42' }).getByText('+2h 30m').waitFor();
    const before = (await api('GET', `/api/folders/${clients.id}/time-summary`)).balance;
    assert.ok(before > 3600, `a fresh pack leaves a balance (${before})`);

    await drawer.getByRole('button', { name: 'Log Manual Time Session' }).click();
    await drawer.getByLabel('Start Time').fill('2026-03-03T09:00');
    await drawer.getByLabel('End Time').fill('2026-03-03T10:00');
    await drawer.getByLabel('Description').fill('Kick-off meeting');
    await drawer.getByRole('button', { name: 'Save Log' }).click();
    await drawer.locator('.work-sessions li', { hasText: 'Kick-off meeting' }).getByText('[Folder] Clients').waitFor();
    const afterLog = (await api('GET', `/api/folders/${clients.id}/time-summary`)).balance;
    assert.equal(afterLog, before - 3600);
    const shown = await balance.locator('.balance-value').innerText();
    const hours = Math.floor(afterLog / 3600);
    const minutes = Math.floor((afterLog % 3600) / 60);
    assert.equal(shown, minutes ? (hours ? `${hours}h ${minutes}m` : `${minutes}m`) : `${hours}h`);

    // The folder timer runs in the drawer and shows in the sidebar.
    await drawer.getByRole('button', { name: 'Start Folder Timer' }).click();
    await drawer.getByText('Active Session:').waitFor();
    await page.locator('.timers-widget .timer-row.active', { hasText: 'Clients' }).waitFor();
    await drawer.getByRole('button', { name: 'Pause Timer' }).click();
    await page.getByRole('dialog').getByRole('button', { name: 'OK' }).click();
    await drawer.getByText('Timer is paused').waitFor();
    await context.close();
  });
});
