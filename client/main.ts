// The workspace's entry: the colour themes and page basics, then the workspace's start-up, named
// here so that the build lists its files in the entry page and the browser fetches them at once.
// A share link's page has an entry of its own (share.ts).
import '@assets/theme.css'
import '@assets/base.css'
import './startWorkspace'
