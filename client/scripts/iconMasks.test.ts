// @vitest-environment node
import { describe, expect, it } from 'vitest'
import { compactPath, iconMaskSheet, iconOutline } from './iconMasks'
import { PUBLIC_ICONS } from '../sharing/lib/publicIcons'

/** The end point of every segment of a path, absolute (an independent reading for the checks). */
function endPoints(d: string): [number, number][] {
  const tokens = d.match(/[a-zA-Z]|-?(?:\d+\.?\d*|\.\d+)/g) ?? []
  const arity: Record<string, number> = { m: 2, l: 2, h: 1, v: 1, c: 6, s: 4, z: 0 }
  const points: [number, number][] = []
  let [x, y, sx, sy] = [0, 0, 0, 0]
  let command = ''
  for (let i = 0; i < tokens.length; ) {
    if (/[a-zA-Z]/.test(tokens[i])) command = tokens[i++]
    const lower = command.toLowerCase()
    const args = tokens.slice(i, i + arity[lower]).map(Number)
    i += arity[lower]
    const rel = command === lower
    if (lower === 'z') [x, y] = [sx, sy]
    else if (lower === 'h') x = rel ? x + args[0] : args[0]
    else if (lower === 'v') y = rel ? y + args[0] : args[0]
    else [x, y] = rel ? [x + args.at(-2)!, y + args.at(-1)!] : [args.at(-2)!, args.at(-1)!]
    if (lower === 'm') [sx, sy, command] = [x, y, rel ? 'l' : 'L']
    points.push([x, y])
  }
  return points
}

describe('compactPath', () => {
  it.each([
    ['rounds where points land, so rounding never adds up', 'M0.4 0.4l0.4 0l0.4 0l0.4 0', 'M0 0h1h1'],
    ['drops segments that move less than half a unit', 'M10 10l0 0v0h5l0.2-0.3z', 'M10 10h5z'],
    ['writes a negative number without a separator', 'M5 5l-3-2c-1 2 3-4 5 6', 'M5 5l-3-2c-1 2 3-4 5 6'],
    ['keeps a mirrored curve after a written curve', 'M0 0c10 0 10 10 20 10s10 10 20 0', 'M0 0c10 0 10 10 20 10s10 10 20 0'],
    // After a dropped line, the curve must not mirror the curve written before that line.
    ['spells out a mirrored curve whose mirror was dropped', 'M0 0c10 0 10 10 20 10l0.2 0s10 10 20 0', 'M0 0c10 0 10 10 20 10c0 0 10 10 20 0'],
    ['reads absolute commands and starts after a close where the path started', 'M10 10L20 10z m5 5h1', 'M10 10h10zM15 15h1'],
  ])('%s', (_case, path, expected) => {
    expect(compactPath(path)).toBe(expected)
  })

  it("keeps every point of the page's icons within a unit of where the set puts it", () => {
    const near = ([x, y]: [number, number], [u, v]: [number, number]) => Math.hypot(x - u, y - v) <= 0.75
    for (const weight of ['regular', 'fill'] as const) {
      for (const name of PUBLIC_ICONS[weight]) {
        const original = endPoints(iconOutline(weight, name)!)
        const written = endPoints(compactPath(iconOutline(weight, name)!))
        // Each written point matches an original one, in order (dropped segments are skipped).
        let at = 0
        for (const point of written) {
          while (at < original.length && !near(point, original[at])) at++
          expect(at, `${weight} ${name} drifts at ${point}`).toBeLessThan(original.length)
        }
        expect(written.length, `${weight} ${name}`).toBeGreaterThan(2)
      }
    }
  })
})

describe('iconMaskSheet', () => {
  it('draws an icon of one weight under both classes, and the fill weight over the regular one', () => {
    const sheet = iconMaskSheet({ regular: ['sun', 'x'], fill: ['sun', 'info'] })
    const selectors = [...sheet.matchAll(/^([^{]+)\{--icon:/gm)].map((match) => match[1])
    expect(selectors).toEqual(['.ph-sun', '.ph-x', '.ph-fill.ph-sun', '.ph-info'])
  })

  it('refuses a name the icon set does not have', () => {
    expect(() => iconMaskSheet({ regular: ['no-such-icon'], fill: [] })).toThrow(/no regular icon "no-such-icon"/)
  })
})
