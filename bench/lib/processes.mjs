// A program's process tree as /proc shows it: the program and every process it started, their
// names, and the CPU time they have used.
import { readdirSync, readFileSync } from 'node:fs';

/** Fields of /proc/PID/stat after the command name (the first is the state, field 3). */
function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

/** `root` and every process below it. */
export function descendants(root) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const ppid = Number(statFields(entry)[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch {
      // the process ended meanwhile
    }
  }
  const all = [root];
  for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) ?? []));
  return all;
}

export const comm = (pid) => readFileSync(`/proc/${pid}/comm`, 'utf8').trim();

// Clock ticks per second of utime and stime (USER_HZ: 100 on every Linux the project runs on).
const TICKS_PER_SECOND = 100;

/**
 * CPU time (user + system, every thread, the ended ones included) of each process of the tree, in
 * seconds: Map pid → { name, seconds }.
 */
export function cpuTimes(root) {
  const times = new Map();
  for (const pid of descendants(root)) {
    try {
      const fields = statFields(pid);
      const ticks = Number(fields[11]) + Number(fields[12]);  // utime and stime, fields 14 and 15
      times.set(pid, { name: comm(pid), seconds: ticks / TICKS_PER_SECOND });
    } catch {
      // gone
    }
  }
  return times;
}
