// Bulk quick-add: one task per non-empty trimmed line.
export function splitTitles(text: string): string[] {
  return text
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter((line) => line !== '')
}
