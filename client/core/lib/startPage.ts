// Which start-up a page load needs. A share link opened by someone who is not signed in shows the
// public page alone, a small start-up without the workspace; every other page, a share link opened
// by a signed-in user included (the router sends that user to the workspace), starts the workspace.
// Nothing here may import a library: the entry that asks is meant to stay tiny.

/** Where the session's token is kept (see the `auth` store). */
export const SESSION_TOKEN_KEY = 'token'

const SHARE_PAGE = /^\/app\/share\/([^/]+)\/?$/

/** The token of a share link's page for a visitor without a session, else null. */
export function visitorShareToken(path: string, storage: Pick<Storage, 'getItem'>): string | null {
  const match = SHARE_PAGE.exec(path)
  if (!match || storage.getItem(SESSION_TOKEN_KEY)) return null
  try {
    return decodeURIComponent(match[1])
  } catch {
    return null
  }
}
