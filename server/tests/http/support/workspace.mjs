// A server with an admin, a member and a guest (made through the admin endpoint), and small
// request helpers shared by the workspace API suites.
import assert from 'node:assert/strict';
import { startServer, apiClient, signUp } from './server.mjs';

export async function startWorkspace() {
  const server = await startServer();
  const call = apiClient(server.url);
  const admin = await signUp(call, { name: 'Ada' });
  const member = await signUp(call, { name: 'Bob' });
  const guest = await signUp(call, { name: 'Gus' });
  const res = await call('PUT', `/api/admin/users/${guest.user.id}`, { token: admin.token, body: { role: 'guest' } });
  assert.equal(res.status, 200, JSON.stringify(res.body));
  /** call() that fails the test unless the status is the expected one; returns the body. */
  const expect = async (status, method, path, { as = member, body } = {}) => {
    const r = await call(method, path, { token: as.token, body });
    assert.equal(r.status, status, `${method} ${path} → ${r.status} ${JSON.stringify(r.body)}`);
    return r.body;
  };
  const folder = async (title, extra = {}, as = member) =>
    (await expect(201, 'POST', '/api/folders', { as, body: { title, ...extra } })).folder;
  const items = (folderId) => expect(200, 'GET', `/api/folders/${folderId}/items`);
  return { server, call, admin, member, guest, expect, folder, items };
}
