// @vitest-environment jsdom
import { describe, expect, it } from 'vitest'
import { renderMarkdown } from './markdown'

/** The rendered preview as a document fragment, to look for what must not be there. */
function rendered(source: string): HTMLElement {
  const box = document.createElement('div')
  box.innerHTML = renderMarkdown(source)
  return box
}

const scriptable = (box: HTMLElement) =>
  [...box.querySelectorAll('*')].flatMap((node) =>
    [...node.attributes]
      .filter((attr) => /^on/i.test(attr.name) || /^\s*(javascript|vbscript|data:text\/html)/i.test(attr.value))
      .map((attr) => `${node.tagName}[${attr.name}]`),
  )

describe('note preview sanitiser', () => {
  it.each([
    ['script element', '<script>window.hacked = 1</script>\n\nafter'],
    ['script in a paragraph', 'text <script src="https://evil.example/x.js"></script> text'],
    ['image with onerror', '<img src="x" onerror="window.hacked = 1">'],
    ['event handler on a div', '<div onclick="window.hacked = 1" onmouseover="x()">hover</div>'],
    ['javascript: Markdown link', '[click](javascript:window.hacked=1)'],
    ['javascript: HTML link with entities', '<a href="jav&#x09;ascript:alert(1)">x</a>'],
    ['upper-case JavaScript scheme', '<a href="JaVaScRiPt:alert(1)">x</a>'],
    ['svg with onload', '<svg onload="window.hacked = 1"><circle r="1"/></svg>'],
    ['iframe with srcdoc', '<iframe srcdoc="<script>parent.hacked=1</script>"></iframe>'],
    ['form action', '<form action="javascript:alert(1)"><button>go</button></form>'],
    ['style with expression', '<p style="background:url(javascript:alert(1))">x</p>'],
  ])('%s runs nothing', (_name, source) => {
    const box = rendered(source)
    expect(box.querySelector('script, iframe, form, object, embed')).toBeNull()
    expect(scriptable(box)).toEqual([])
  })

  it('keeps the formatting of GitHub-flavoured Markdown and raw HTML', () => {
    const box = rendered(
      '# Title\n\nline one\nline two\n\n- [x] done\n- [ ] open\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n`code` <b>bold</b> ![pic](https://example.org/p.png) [site](https://example.org)',
    )
    expect(box.querySelector('h1')?.textContent).toBe('Title')
    expect(box.querySelector('p br')).not.toBeNull()
    expect(box.querySelectorAll('input[type="checkbox"]').length).toBe(2)
    expect(box.querySelector('table td')?.textContent).toBe('1')
    expect(box.querySelector('code')?.textContent).toBe('code')
    expect(box.querySelector('b')?.textContent).toBe('bold')
    expect(box.querySelector('img')?.getAttribute('src')).toBe('https://example.org/p.png')
    const link = box.querySelector('a')
    expect(link?.getAttribute('href')).toBe('https://example.org')
    expect(link?.getAttribute('target')).toBe('_blank')
    expect(link?.getAttribute('rel')).toBe('noopener noreferrer')
  })

  it('renders an empty note as nothing', () => {
    expect(renderMarkdown(null)).toBe('')
  })
})
