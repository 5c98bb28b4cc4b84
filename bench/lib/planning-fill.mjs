// Fills a tarnel-server with planning data through the API: folders, tasks with planned and due
// dates spread over the days around today (some of them completed), and sessions of work on those
// tasks over the past days. Used by the calendar and statistics benchmarks.
const pad = (n) => String(n).padStart(2, '0');
export const localDay = (date) => `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
export const dayFrom = (offset, base = new Date()) => new Date(base.getFullYear(), base.getMonth(), base.getDate() + offset, 12);

/** Runs `work(i)` for i below `count`, `parallel` at a time. */
export async function inParallel(count, parallel, work) {
  let next = 0;
  await Promise.all(Array.from({ length: parallel }, async () => {
    while (next < count) await work(next++);
  }));
}

const WORDS = ['Review', 'Draft', 'Plan', 'Call', 'Fix', 'Design', 'Prepare', 'Update', 'Write', 'Test'];
const THINGS = ['budget', 'homepage', 'release notes', 'client brief', 'invoice', 'roadmap', 'onboarding', 'API docs', 'newsletter', 'backlog'];

/**
 * Options: folders (titles), tasks (count), spread (days either side of today for planned and due
 * dates), entryDays (past days with work), entriesPerDay (at most 57), completedShare (0..1).
 * Returns { folders, tasks } as created.
 */
export async function fillPlanning(call, token, options) {
  const { folders: titles, tasks: taskCount, spread = 20, entryDays = 0, entriesPerDay = 0, completedShare = 0.3, parallel = 6 } = options;
  const send = async (method, path, body) => {
    const res = await call(method, path, { token, body });
    if (res.status >= 300) throw new Error(`${method} ${path}: ${res.status} ${JSON.stringify(res.body)}`);
    return res.body;
  };
  const folders = [];
  for (const title of titles) folders.push((await send('POST', '/api/folders', { title })).folder);

  const tasks = [];
  await inParallel(taskCount, parallel, async (i) => {
    const folder = folders[i % folders.length];
    const planned = dayFrom(((i * 7) % (2 * spread + 1)) - spread);
    const body = {
      title: `${WORDS[i % WORDS.length]} ${THINGS[Math.floor(i / WORDS.length) % THINGS.length]}${i >= 100 ? ` #${i}` : ''}`,
      planned_date: localDay(planned),
      estimated_minutes: 30 + (i % 4) * 30,
    };
    if (i % 3 === 0) body.due_date = localDay(dayFrom(i % 5, planned));
    const { task } = await send('POST', `/api/folders/${folder.id}/tasks`, body);
    tasks.push(task);
  });
  const completedCount = Math.round(tasks.length * completedShare);
  await inParallel(completedCount, parallel, async (i) => {
    await send('PUT', `/api/tasks/${tasks[i].id}`, { completed: true });
  });

  // Sessions follow each other through the day from ten past midnight, each 5 to 20 minutes long
  // and 25 minutes apart (so up to 57 a day); a day's work goes to a few tasks in turn.
  const entries = entryDays * entriesPerDay;
  await inParallel(entries, parallel, async (i) => {
    const day = Math.floor(i / entriesPerDay);
    const slot = i % entriesPerDay;
    const date = dayFrom(-day - 1);
    const task = tasks[(day * 13 + slot * 7) % tasks.length];
    const start = new Date(date.getFullYear(), date.getMonth(), date.getDate(), 0, 10 + slot * 25);
    const end = new Date(start.getTime() + (5 + ((day + slot * 3) % 4) * 5) * 60000);
    await send('POST', '/api/time-entries', {
      trackable_type: 'task',
      trackable_id: task.id,
      start_time: start.toISOString(),
      end_time: end.toISOString(),
      description: null,
    });
  });
  return { folders, tasks };
}
