// What a tarnel:// link opens: `tarnel://{type}` the single tab of a kind, `tarnel://{type}/{id}`
// the tab of one record, for the tab kinds that accept links.
import { useTabsStore } from '@core/stores/tabs'
import { shell, type Shell } from '@core/shell'

type Lookup = (id: number) => Promise<{ title?: string } | null>

export interface DeepLinkDeps {
  openTab: (id: string, title: string, type: string, params?: Record<string, unknown>) => void
  /** The folder lookup, in place of the one of the `folder` tab kind. */
  getFolder: Lookup
  /** Translation of a catalog key. */
  t: (key: string) => string
  shell: Pick<Shell, 'tabKinds'>
}

const SCHEME = 'tarnel://'

/** The leading decimal digits of `text` as a non-zero id, else null. */
export function parseLinkId(text: string): number | null {
  const id = Number.parseInt(text, 10)
  return Number.isNaN(id) || id === 0 ? null : id
}

export async function handleDeepLink(url: string, deps: Partial<DeepLinkDeps> = {}): Promise<void> {
  console.log('Received deep link:', url)
  try {
    const openTab = deps.openTab ?? useTabsStore().openTab
    const t = deps.t ?? ((key: string) => key)
    const link = url.endsWith('/') ? url.slice(0, -1) : url
    if (!link.startsWith(SCHEME)) return
    const rest = link.slice(SCHEME.length)

    for (const kind of (deps.shell ?? shell).tabKinds()) {
      if (kind.record?.link && rest.startsWith(`${kind.type}/`)) {
        const id = parseLinkId(rest.slice(kind.type.length + 1))
        if (id === null) return
        const lookup = (kind.type === 'folder' && deps.getFolder) || kind.record.link.lookup
        const record = lookup ? await lookup(id) : null
        openTab(`${kind.type}_${id}`, record?.title || kind.record.fallbackTitle(id), kind.type, {
          [kind.record.param]: id,
        })
        return
      }
      if (kind.single?.linkTitleKey && rest.startsWith(kind.type)) {
        openTab(kind.type, t(kind.single.linkTitleKey) || kind.single.title, kind.type)
        return
      }
    }
  } catch (error) {
    console.error('Error handling deep link:', error)
  }
}
