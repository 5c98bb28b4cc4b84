// make install: the host, its launcher and icons land under the prefix and tarnel:// links are
// handed to it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { homeEnv, hostBinary, makeHome, repoRoot } from './lib/host.mjs';

const run = promisify(execFile);

test('installs the host and registers it as the handler of tarnel:// links', { skip: !existsSync(hostBinary) && 'the host is not built' }, async () => {
  const home = makeHome();
  const prefix = join(home, '.local');
  const env = { ...process.env, ...homeEnv(home), PREFIX: prefix };
  await run(join(repoRoot, 'scripts', 'install'), [], { env, cwd: repoRoot });

  assert.ok(existsSync(join(prefix, 'bin', 'tarnel')));
  assert.ok(existsSync(join(prefix, 'share/icons/hicolor/128x128/apps/tarnel.png')));
  const launcher = readFileSync(join(prefix, 'share/applications/app.tarnel.Tarnel.desktop'), 'utf8');
  assert.match(launcher, new RegExp(`^Exec=${prefix}/bin/tarnel %u$`, 'm'));
  assert.match(launcher, /^MimeType=x-scheme-handler\/tarnel;$/m);
  await run('desktop-file-validate', [join(prefix, 'share/applications/app.tarnel.Tarnel.desktop')]);

  const { stdout } = await run('gio', ['mime', 'x-scheme-handler/tarnel'], { env });
  assert.match(stdout, /: app\.tarnel\.Tarnel\.desktop\s*$/m);  // the default application
});
