// Tasks and task lists in the folder view, driven through the drawers, quick add, filters, drag
// and drop, the move dialog, conversion and the trash, against a real server.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  answerDialog, asUser, listRow, openFolder, openWorkspace, startWorkspaceStack, taskRow, topTitles, until,
} from './workspace-support.mjs';

let stack;
let api;
let board;
let archive;
before(async () => {
  stack = await startWorkspaceStack();
  api = asUser(stack.call, stack.admin);
  board = (await api('POST', '/api/folders', { title: 'Board' })).folder;
  archive = (await api('POST', '/api/folders', { title: 'Archive' })).folder;
});
after(() => stack?.stop());

const itemsOf = async (folder) => (await api('GET', `/api/folders/${folder.id}/items`)).map((i) => i.details.title);

describe('tasks section', () => {
  test('drawers, quick add, bulk add, filters, sort and completion', async () => {
    const { page, context } = await openWorkspace(stack, stack.admin);
    await openFolder(page, 'Board');
    const empty = page.getByText('No tasks or task lists in this folder. Double-click here to create one.');
    await empty.waitFor();

    // New task from the creation menu, with a priority and a new tag.
    await empty.dblclick();
    await page.getByRole('menuitem', { name: /New Task$/ }).click();
    const drawer = page.locator('.drawer-panel');
    await drawer.getByText('Create New Task').waitFor();
    assert.equal(await drawer.locator('#new-task-folder').count(), 0, 'no folder select inside a folder view');
    await drawer.getByLabel('Task Title').fill('Write report');
    await drawer.getByLabel('Priorità').selectOption({ label: 'Alta' });
    await drawer.getByPlaceholder('Scrivi tag...').fill('urgent');
    await drawer.getByPlaceholder('Scrivi tag...').press('Enter');
    await drawer.locator('.tag-chips .chip', { hasText: 'urgent' }).waitFor();
    await drawer.getByLabel('Due Date').fill('2020-01-02');
    await drawer.getByRole('button', { name: 'Create Task' }).click();
    await drawer.waitFor({ state: 'detached' });
    const report = taskRow(page, 'Write report');
    await report.locator('.priority-badge', { hasText: 'Alta' }).waitFor();
    await report.locator('.chip', { hasText: 'urgent' }).waitFor();
    assert.equal(await report.locator('.due-badge.overdue').count(), 1);

    // A second task, no priority, and a task list.
    await page.locator('.folder-header').dblclick();
    await page.getByRole('menuitem', { name: /New Task$/ }).click();
    await drawer.getByLabel('Task Title').fill('Call back');
    // The registered tag is offered as a suggestion.
    await drawer.getByPlaceholder('Scrivi tag...').click();
    await drawer.locator('.tag-suggestions li', { hasText: 'urgent' }).waitFor();
    await drawer.getByLabel('Task Title').click();
    await drawer.getByRole('button', { name: 'Create Task' }).click();
    await taskRow(page, 'Call back').waitFor();
    await page.locator('.folder-header').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'New Task List' }).click();
    await drawer.getByLabel('Task List Title').fill('Sprint');
    await drawer.getByRole('button', { name: 'Create Task List' }).click();
    await listRow(page, 'Sprint').getByText('Progress: 0/0 tasks completed').waitFor();

    // Expand: the empty text, then quick add one and bulk add two (blank lines dropped).
    await listRow(page, 'Sprint').getByRole('button', { name: 'Expand list' }).click();
    await page.getByText('No tasks in this list. Use the input below to add one.').waitFor();
    const expanded = JSON.parse(await page.evaluate(() => localStorage.getItem('expanded-task-lists')));
    assert.deepEqual(Object.values(expanded), [true]);
    const quick = page.getByPlaceholder('Quick-add task to list... (Press Enter)');
    await quick.fill('  First  ');
    await quick.press('Enter');
    await taskRow(page, 'First').waitFor();
    await until(() => page.evaluate(() => document.activeElement?.placeholder === 'Quick-add task to list... (Press Enter)'), { message: 'focus back in quick add' });
    await page.getByRole('button', { name: 'Bulk Add (one per line)' }).click();
    const bulk = page.getByPlaceholder('Write tasks, one per line... (Ctrl+Enter to save)');
    await bulk.fill('Second\n\n   \n  Third  ');
    await bulk.press('Control+Enter');
    await taskRow(page, 'Third').waitFor();
    await listRow(page, 'Sprint').getByText('Progress: 0/3 tasks completed').waitFor();
    assert.deepEqual(await page.locator('.list-body .task-title').allInnerTexts(), ['First', 'Second', 'Third']);

    // Completion of a nested task: struck through and counted.
    await taskRow(page, 'Second').locator('.complete-box').check();
    await listRow(page, 'Sprint').getByText('Progress: 1/3 tasks completed').waitFor();
    await page.locator('.task-row.completed', { hasText: 'Second' }).waitFor();

    // Filters: by tag hides the list without matches; by priority likewise.
    await page.getByLabel('Tag filter').selectOption('urgent');
    await until(async () => JSON.stringify(await topTitles(page)) === JSON.stringify(['Write report']), { message: 'tag filter' });
    await page.getByLabel('Tag filter').selectOption('all');
    await page.getByLabel('Priority filter').selectOption({ label: 'Alta' });
    await until(async () => JSON.stringify(await topTitles(page)) === JSON.stringify(['Write report']), { message: 'priority filter' });
    await page.getByLabel('Priority filter').selectOption('all');
    // Sort: lists first, then tasks by priority, tasks without one last.
    await page.getByLabel('Sort').selectOption('priority_asc');
    await until(async () => JSON.stringify(await topTitles(page)) === JSON.stringify(['Sprint', 'Write report', 'Call back']), { message: 'sort' });
    await page.getByLabel('Sort').selectOption('default');
    await until(async () => JSON.stringify(await topTitles(page)) === JSON.stringify(['Write report', 'Call back', 'Sprint']), { message: 'default order' });
    await context.close();
  });

  test('drag to reorder, drop into a list, move with the dialog, convert, trash', async () => {
    const folder = (await api('POST', '/api/folders', { title: 'Desk' })).folder;
    for (const title of ['One', 'Two', 'Three', 'Plan trip']) await api('POST', `/api/folders/${folder.id}/tasks`, { title });
    const { task_list: list } = await api('POST', `/api/folders/${folder.id}/task-lists`, { title: 'Inbox' });
    await api('POST', `/api/task-lists/${list.id}/tasks`, { titles: ['In A', 'In B'] });
    const { page, context } = await openWorkspace(stack, stack.admin);
    await openFolder(page, 'Desk');
    await taskRow(page, 'One').waitFor();

    // Only the handle starts a drag: dragging from the title does nothing.
    await taskRow(page, 'Three').locator('.task-title').dragTo(taskRow(page, 'One'));
    assert.deepEqual(await topTitles(page), ['One', 'Two', 'Three', 'Plan trip', 'Inbox']);
    await taskRow(page, 'Three').locator('.drag-handle').dragTo(taskRow(page, 'One'));
    await until(async () => JSON.stringify(await topTitles(page)) === JSON.stringify(['Three', 'One', 'Two', 'Plan trip', 'Inbox']), { message: 'reordered' });
    await until(async () => JSON.stringify(await itemsOf(folder)) === JSON.stringify(['Three', 'One', 'Two', 'Plan trip', 'Inbox']), { message: 'order saved' });

    // Inside a list.
    await listRow(page, 'Inbox').getByRole('button', { name: 'Expand list' }).click();
    await taskRow(page, 'In B').locator('.drag-handle').dragTo(taskRow(page, 'In A'));
    await until(async () => JSON.stringify(await page.locator('.list-body .task-title').allInnerTexts()) === JSON.stringify(['In B', 'In A']), { message: 'nested reorder' });

    // A task dropped on a list goes into it.
    await taskRow(page, 'Two').locator('.drag-handle').dragTo(listRow(page, 'Inbox'));
    await until(async () => JSON.stringify(await page.locator('.list-body .task-title').allInnerTexts()) === JSON.stringify(['In B', 'In A', 'Two']), { message: 'dropped into list' });
    assert.deepEqual(await topTitles(page), ['Three', 'One', 'Plan trip', 'Inbox']);

    // The move dialog: the current folder is disabled; search narrows; moving reports success.
    await taskRow(page, 'One').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Move' }).click();
    const dialog = page.getByRole('dialog', { name: 'Move Item' });
    await dialog.waitFor();
    assert.equal(await dialog.getByRole('button', { name: 'Move' }).isDisabled(), true);
    assert.equal(await dialog.locator('.move-row.disabled', { hasText: 'Desk' }).count(), 1);
    await dialog.getByPlaceholder('Search folder or list...').fill('zzz');
    await dialog.getByText('No folders yet.').waitFor();
    await dialog.getByPlaceholder('Search folder or list...').fill('arch');
    await dialog.locator('.move-row', { hasText: 'Archive' }).click();
    await dialog.getByRole('button', { name: 'Move' }).click();
    await page.locator('.dialog-message', { hasText: 'Item moved successfully' }).waitFor();
    await answerDialog(page, 'OK');
    await until(async () => !(await taskRow(page, 'One').count()), { message: 'moved away' });
    assert.deepEqual(await itemsOf(archive), ['One']);

    // Move a task into a list of another folder through the dialog's list rows.
    await taskRow(page, 'Three').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Move' }).click();
    await dialog.locator('.move-row', { hasText: 'Desk' }).getByRole('button', { name: 'Show lists' }).click();
    await dialog.locator('.list-option', { hasText: 'Inbox' }).click();
    await dialog.getByRole('button', { name: 'Move' }).click();
    await answerDialog(page, 'OK');
    await until(async () => (await page.locator('.list-body .task-title').allInnerTexts()).includes('Three'), { message: 'into list' });

    // Convert a task to a list.
    await taskRow(page, 'Plan trip').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Convert to Task List' }).click();
    await page.locator('.dialog-message', { hasText: 'Are you sure you want to convert the task "Plan trip" into a Task List?' }).waitFor();
    await answerDialog(page);
    await listRow(page, 'Plan trip').getByText('Progress: 0/1 tasks completed').waitFor();

    // Trash: the confirmation names the raw type; the list and a nested task go.
    await listRow(page, 'Plan trip').getByRole('button', { name: 'Move to Trash' }).click();
    await page.locator('.dialog-message', { hasText: 'Are you sure you want to move this task_list to the trash?' }).waitFor();
    await answerDialog(page);
    await until(async () => !(await listRow(page, 'Plan trip').count()), { message: 'list trashed' });
    await taskRow(page, 'In A').getByRole('button', { name: 'Delete Nested Task' }).click();
    await page.locator('.dialog-message', { hasText: 'Are you sure you want to move this task to trash?' }).waitFor();
    await answerDialog(page);
    await until(async () => !(await taskRow(page, 'In A').count()), { message: 'nested task trashed' });
    const trash = await api('GET', '/api/tasks/trash');
    assert.ok(JSON.stringify(trash).includes('In A'));
    await context.close();
  });
});
