// Display rules of the public share page: the document icon and the estimate text.

const ICONS: [parts: string[], icon: string][] = [
  [['pdf'], 'ph-file-pdf'],
  [['png', 'jpg', 'jpeg', 'gif', 'svg'], 'ph-file-image'],
  [['zip', 'rar', 'tar', 'gz'], 'ph-file-zip'],
  [['doc', 'docx', 'odt'], 'ph-file-doc'],
  [['xls', 'xlsx', 'csv'], 'ph-file-xls'],
]

/** The icon class of a document by its media type, else its file name; the first match wins. */
export function publicFileIcon(file: { mime_type?: string | null; filename?: string | null } | null | undefined): string {
  const text = (file?.mime_type || file?.filename || '').toLowerCase()
  if (!text) return 'ph ph-file-dashed'
  const rule = ICONS.find(([parts]) => parts.some((part) => text.includes(part)))
  return `ph ${rule ? rule[1] : 'ph-file'}`
}

/** Minutes as "2h 5m", "2h" or "45m". */
export function estimateText(minutes: number): string {
  const hours = Math.floor(minutes / 60)
  const rest = minutes % 60
  if (hours > 0 && rest > 0) return `${hours}h ${rest}m`
  if (hours > 0) return `${hours}h`
  return `${rest}m`
}

/** A date-time as the visitor's local date and time; empty for none. */
export function localDateTime(value: string | null | undefined): string {
  if (!value) return ''
  const date = new Date(value)
  return Number.isNaN(date.getTime()) ? '' : date.toLocaleString()
}
