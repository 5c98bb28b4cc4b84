// Markdown of a note as the preview shows it: GitHub-flavoured, single line breaks kept, and
// sanitised, so a note can format text but never run code in the page.
import { marked } from 'marked'
import DOMPurify from 'dompurify'

let hooked = false

function openLinksOutside() {
  if (hooked) return
  hooked = true
  // A link of a note opens beside the workspace, never in its place.
  DOMPurify.addHook('afterSanitizeAttributes', (node) => {
    if (node.tagName === 'A' && node.getAttribute('href')) {
      node.setAttribute('target', '_blank')
      node.setAttribute('rel', 'noopener noreferrer')
    }
  })
}

/** The HTML of a note; `breaks` false leaves single line breaks to flow, as the public page shows them. */
export function renderMarkdown(source: string | null | undefined, { breaks = true } = {}): string {
  openLinksOutside()
  const html = marked.parse(source ?? '', { gfm: true, breaks, async: false }) as string
  return DOMPurify.sanitize(html, { FORBID_TAGS: ['style', 'form'], FORBID_ATTR: ['style'] })
}
