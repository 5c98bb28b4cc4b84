// Icons of the icon set drawn without its fonts: a style sheet that paints the same `ph NAME` and
// `ph-fill NAME` classes as masks of the set's own outlines (read from the package's IcoMoon
// selection files, through the code points its style sheets give each class), for a page that
// needs a few icons and should not fetch two fonts of a few hundred kilobytes for them.
import { readFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import { dirname, join } from 'node:path'

export type Weight = 'regular' | 'fill'

interface SelectionIcon {
  icon: { paths: string[] }
  properties: { code: number }
}

const COMMAND = /[a-zA-Z]/
const TOKEN = /[a-zA-Z]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g
const ARITY: Record<string, number> = { m: 2, l: 2, h: 1, v: 1, c: 6, s: 4, q: 4, t: 2, z: 0 }

/** Numbers of a path written tight: a space only where the next number has no sign of its own. */
function tight(command: string, numbers: number[]): string {
  return numbers.reduce((text, n, i) => text + (i > 0 && n >= 0 ? ' ' : '') + n, command)
}

/**
 * An outline with every point on a whole unit of its grid. The set's data carries three decimals
 * and zero-length segments that no screen shows; points are rounded where they land (absolute),
 * and written relative to the rounded point before them, so the rounding never adds up along a
 * path. Reads M, L, H, V, C, S, Q, T and Z in either case (no arcs: the set has none).
 */
export function compactPath(d: string): string {
  const tokens = d.match(TOKEN) ?? []
  let x = 0
  let y = 0
  let startX = 0
  let startY = 0
  // The point as written so far (rounded), and the last curve's second control point (exact).
  let writtenX = 0
  let writtenY = 0
  let lastControl: [number, number] | null = null
  let lastWrittenWasCurve = false
  let out = ''
  let command = ''
  let i = 0
  const next = () => Number(tokens[i++])

  while (i < tokens.length) {
    if (COMMAND.test(tokens[i])) command = tokens[i++]
    const lower = command.toLowerCase()
    if (!(lower in ARITY)) throw new Error(`Path command ${command} is not supported`)
    const relative = command === lower
    const point = (): [number, number] => {
      const px = next()
      const py = next()
      return relative ? [x + px, y + py] : [px, py]
    }
    const offsets = (points: [number, number][]) =>
      points.flatMap(([px, py]) => [Math.round(px) - writtenX, Math.round(py) - writtenY])
    const moveTo = (px: number, py: number) => {
      x = px
      y = py
      writtenX = Math.round(px)
      writtenY = Math.round(py)
    }

    if (lower === 'z') {
      out += 'z'
      moveTo(startX, startY)
      lastControl = null
      lastWrittenWasCurve = false
      continue
    }
    if (lower === 'm') {
      const [px, py] = point()
      out += tight('M', [Math.round(px), Math.round(py)])
      moveTo(px, py)
      startX = px
      startY = py
      lastControl = null
      lastWrittenWasCurve = false
      command = relative ? 'l' : 'L' // further pairs draw lines
      continue
    }
    if (lower === 'q' || lower === 't') throw new Error('Quadratic curves are not supported')

    let ends: [number, number][]
    let curve = false
    let reflected = false
    if (lower === 'h') {
      const value = next()
      ends = [[relative ? x + value : value, y]]
    } else if (lower === 'v') {
      const value = next()
      ends = [[x, relative ? y + value : value]]
    } else if (lower === 'l') {
      ends = [point()]
    } else if (lower === 'c') {
      ends = [point(), point(), point()]
      curve = true
    } else {
      // s: the first control point mirrors the last curve's second one (or is the current point).
      const first: [number, number] = lastControl ? [2 * x - lastControl[0], 2 * y - lastControl[1]] : [x, y]
      ends = [first, point(), point()]
      curve = true
      reflected = lastControl !== null
    }
    const written = offsets(ends)
    const [endX, endY] = ends[ends.length - 1]
    lastControl = curve ? ends[ends.length - 2] : null
    if (written.every((n) => n === 0)) {
      // Nothing a screen would show; the point moves on exactly, the written one stays.
      x = endX
      y = endY
      lastWrittenWasCurve = false
      continue
    }
    if (curve && reflected && lastWrittenWasCurve) out += tight('s', written.slice(2))
    else if (curve) out += tight('c', written)
    else if (written[1] === 0) out += tight('h', [written[0]])
    else if (written[0] === 0) out += tight('v', [written[1]])
    else out += tight('l', written)
    lastWrittenWasCurve = curve
    moveTo(endX, endY)
  }
  return out
}

/** Each icon class of one weight (`sun` for `ph-sun`) with the outline the set draws for it. */
function outlines(weight: Weight): Map<string, string> {
  // The weight's style sheet, as the client imports it; its selection file lies beside it.
  const sheet = createRequire(import.meta.url).resolve(`@phosphor-icons/web/${weight}`)
  const folder = dirname(sheet)
  const css = readFileSync(sheet, 'utf8')
  const selection = JSON.parse(readFileSync(join(folder, 'selection.json'), 'utf8')) as { icons: SelectionIcon[] }
  const byCode = new Map(selection.icons.map((icon) => [icon.properties.code, icon.icon.paths.join(' ')]))
  const result = new Map<string, string>()
  for (const match of css.matchAll(/\.ph(?:-fill)?\.ph-([a-z0-9-]+):before\s*\{\s*content:\s*"\\([0-9a-f]+)"/g)) {
    const path = byCode.get(parseInt(match[2], 16))
    if (path) result.set(match[1], path)
  }
  return result
}

/** The outline the set draws for one icon class of one weight (undefined when it has none). */
export const iconOutline = (weight: Weight, name: string): string | undefined => outlines(weight).get(name)

const maskOf = (path: string) =>
  `url("data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1024 1024'%3E%3Cpath d='${compactPath(path)}'/%3E%3C/svg%3E")`

/**
 * The style sheet of the named icons. An icon of one weight only is drawn in it under either
 * class, so a class used with the other weight still shows its icon rather than nothing.
 */
export function iconMaskSheet(icons: Record<Weight, readonly string[]>): string {
  const rules = [
    // As the font draws them: one em square on the text's baseline, in the text's colour.
    '.ph,.ph-fill{display:inline-block;width:1em;height:1em;line-height:1;font-style:normal;vertical-align:-0.0625em;flex-shrink:0}',
    '.ph::before,.ph-fill::before{content:"";display:block;width:100%;height:100%;background-color:currentColor;' +
      '-webkit-mask:var(--icon) center/contain no-repeat;mask:var(--icon) center/contain no-repeat}',
  ]
  const drawn = new Set<string>()
  for (const weight of ['regular', 'fill'] as const) {
    const shapes = outlines(weight)
    for (const name of icons[weight]) {
      const path = shapes.get(name)
      if (!path) throw new Error(`The icon set has no ${weight} icon "${name}"`)
      const selector = drawn.has(name) ? `.ph-fill.ph-${name}` : `.ph-${name}`
      rules.push(`${selector}{--icon:${maskOf(path)}}`)
      drawn.add(name)
    }
  }
  return rules.join('\n') + '\n'
}
