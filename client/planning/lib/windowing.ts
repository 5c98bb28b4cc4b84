// A windowed list of items of fixed heights per kind: where each item starts, and which items a
// scrolled viewport shows.

/** The top of every item, and the total height after the last one. */
export function itemOffsets(heights: readonly number[]): { offsets: number[]; total: number } {
  const offsets = new Array<number>(heights.length)
  let top = 0
  for (let index = 0; index < heights.length; index++) {
    offsets[index] = top
    top += heights[index]
  }
  return { offsets, total: top }
}

/** The first item that ends below `y`: its index in `offsets` (ascending tops). */
function firstEndingBelow(offsets: readonly number[], total: number, y: number): number {
  let low = 0
  let high = offsets.length
  while (low < high) {
    const middle = (low + high) >> 1
    const end = middle + 1 < offsets.length ? offsets[middle + 1] : total
    if (end <= y) low = middle + 1
    else high = middle
  }
  return low
}

/** Items [start, end) that meet the band from `top` to `bottom` (list coordinates). */
export function visibleRange(
  offsets: readonly number[],
  total: number,
  top: number,
  bottom: number,
): { start: number; end: number } {
  const start = firstEndingBelow(offsets, total, Math.max(0, top))
  let end = start
  while (end < offsets.length && offsets[end] < bottom) end++
  return { start, end }
}
