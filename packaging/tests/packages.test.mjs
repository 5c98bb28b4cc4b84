// The Debian packages as an operator gets them: their files, maintainer scripts and metadata,
// checked with the distribution's own validators on the unpacked contents.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const dir = process.env.TARNEL_PACKAGES_DIR;
if (!dir) throw new Error('TARNEL_PACKAGES_DIR is not set: run scripts/test-package');
const run = (cmd, args) => execFileSync(cmd, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
const debOf = (name) => {
  const found = readdirSync(dir).filter((f) => f.startsWith(`${name}_`) && f.endsWith('.deb'));
  assert.equal(found.length, 1, `one ${name} package in ${dir}: ${found}`);
  return join(dir, found[0]);
};

// The desktop package exists unless the build left the host out (TARNEL_BUILD_HOST=OFF).
const withHost = readdirSync(dir).some((f) => f.startsWith('tarnel_') && f.endsWith('.deb'));
const unpacked = {};
before(() => {
  for (const name of withHost ? ['tarnel-server', 'tarnel'] : ['tarnel-server']) {
    const root = mkdtempSync(join(tmpdir(), `tarnel-pkg-${name}-`));
    run('dpkg-deb', ['-x', debOf(name), root]);
    run('dpkg-deb', ['-e', debOf(name), join(root, 'DEBIAN')]);
    unpacked[name] = root;
  }
});
after(() => Object.values(unpacked).forEach((root) => rmSync(root, { recursive: true, force: true })));

describe('tarnel-server', () => {
  test('holds the server, the client, the unit and the settings file', () => {
    const root = unpacked['tarnel-server'];
    for (const [path, mode] of [
      ['usr/bin/tarnel-server', 0o755],
      ['usr/share/tarnel/client/index.html', 0o644],
      ['lib/systemd/system/tarnel-server.service', 0o644],
      ['etc/tarnel/tarnel-server.conf', 0o644],
      ['DEBIAN/postinst', 0o755],
    ]) {
      assert.equal(statSync(join(root, path)).mode & 0o777, mode, path);
    }
    assert.match(run(join(root, 'usr/bin/tarnel-server'), ['--help']), /--documents/, 'the packaged server runs');
    const control = readFileSync(join(root, 'DEBIAN/control'), 'utf8');
    assert.match(control, /^Package: tarnel-server$/m);
    assert.match(control, /^Depends: .*adduser/m);
    assert.match(control, /^Depends: .*libsqlite3/m, 'library dependencies come from the binary');
    assert.equal(readFileSync(join(root, 'DEBIAN/conffiles'), 'utf8').trim(), '/etc/tarnel/tarnel-server.conf',
      'local edits of the settings survive upgrades');
  });

  test('creates its system user and data directory on installation', () => {
    const root = unpacked['tarnel-server'];
    const postinst = readFileSync(join(root, 'DEBIAN/postinst'), 'utf8');
    assert.match(postinst, /adduser --system --group --home \/var\/lib\/tarnel .*tarnel/s);
    assert.match(postinst, /install -d -o tarnel -g tarnel -m 0750 \/var\/lib\/tarnel/);
    assert.match(postinst, /chmod 0640 \/etc\/tarnel\/tarnel-server.conf/, 'a database password in it is not world-readable');
    for (const script of ['postinst', 'prerm', 'postrm']) run('sh', ['-n', join(root, 'DEBIAN', script)]);
  });

  test('its unit is valid and confined to the data directory', () => {
    const root = unpacked['tarnel-server'];
    const unitPath = join(root, 'lib/systemd/system/tarnel-server.service');
    const unit = readFileSync(unitPath, 'utf8');
    for (const line of ['User=tarnel', 'NoNewPrivileges=yes', 'PrivateTmp=yes', 'ProtectSystem=strict', 'ProtectHome=yes',
      'ReadWritePaths=/var/lib/tarnel', 'ExecStart=/usr/bin/tarnel-server', 'EnvironmentFile=/etc/tarnel/tarnel-server.conf']) {
      assert.ok(unit.split('\n').includes(line), line);
    }
    // Verified inside the unpacked package, beside this system's own units (the targets it needs).
    const system = mkdtempSync(join(tmpdir(), 'tarnel-unit-'));
    try {
      cpSync(root, system, { recursive: true });
      cpSync('/lib/systemd/system', join(system, 'lib/systemd/system'), { recursive: true, force: false, dereference: false, verbatimSymlinks: true });
      const out = execFileSync('systemd-analyze', ['verify', '--root', system, '/lib/systemd/system/tarnel-server.service'],
        { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
      assert.equal(out.trim(), '');
    } finally {
      rmSync(system, { recursive: true, force: true });
    }
  });
});

describe('tarnel', { skip: !withHost && 'built without the desktop host' }, () => {
  test('holds the host, its launcher, icons and AppStream data, all valid', () => {
    const root = unpacked.tarnel;
    for (const path of ['usr/bin/tarnel', 'usr/share/applications/app.tarnel.Tarnel.desktop',
      'usr/share/metainfo/app.tarnel.Tarnel.metainfo.xml', 'usr/share/icons/hicolor/32x32/apps/tarnel.png',
      'usr/share/icons/hicolor/128x128/apps/tarnel.png', 'usr/share/icons/hicolor/256x256/apps/tarnel.png']) {
      assert.ok(statSync(join(root, path)).size > 0, path);
    }
    const entry = join(root, 'usr/share/applications/app.tarnel.Tarnel.desktop');
    run('desktop-file-validate', [entry]);
    assert.match(readFileSync(entry, 'utf8'), /^MimeType=.*x-scheme-handler\/tarnel;/m, 'tarnel:// links open the host');
    run('appstreamcli', ['validate', '--no-net', join(root, 'usr/share/metainfo/app.tarnel.Tarnel.metainfo.xml')]);
    assert.match(readFileSync(join(root, 'DEBIAN/control'), 'utf8'), /^Depends: .*libwebkit2gtk-4\.1/m);
  });
});
