// Downloads a record as `{type}_{id}_export.json`, indented by two spaces.
export function exportItemJson(type: string, record: { id?: unknown } & object): void {
  const blob = new Blob([JSON.stringify(record, null, 2)], { type: 'application/json' })
  const url = URL.createObjectURL(blob)
  const link = document.createElement('a')
  link.href = url
  link.download = `${type}_${String(record.id)}_export.json`
  document.body.appendChild(link)
  link.click()
  link.remove()
  setTimeout(() => URL.revokeObjectURL(url), 0)
}
