// The entry of a share link's page (/app/share/{token}, served by tarnel-server as a page of its
// own): the colour themes and page basics, then one of two start-ups. A visitor gets the public
// page's own small app (no router, workspace areas, vue-i18n or icon fonts); a signed-in user
// gets the workspace, whose router sends them on. It imports no library, so that either start-up
// and what it needs are fetched side by side as soon as this has run.
import '@assets/theme.css'
import '@assets/base.css'
import { visitorShareToken } from '@core/lib/startPage'

const token = visitorShareToken(window.location.pathname, localStorage)
if (token === null) void import('./startWorkspace')
else void import('./startPublicShare').then(({ startPublicShare }) => startPublicShare(token))
