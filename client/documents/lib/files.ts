// Display rules of deposited documents: size, preview kind, and the upload size limit (the type
// icon is in @core/lib/fileIcon: folder cards show it too).

/** The largest document an upload may carry: 20 MB. */
export const MAX_UPLOAD_BYTES = 20 * 1024 * 1024

export const exceedsUploadLimit = (document: { size: number }) => document.size > MAX_UPLOAD_BYTES

interface Typed {
  filename?: string | null
  mime_type?: string | null
}

const UNITS = ['Bytes', 'KB', 'MB', 'GB']

export function formatFileSize(bytes: number | null | undefined): string {
  const size = Number(bytes) || 0
  if (size <= 0) return '0 Bytes'
  const unit = Math.min(UNITS.length - 1, Math.floor(Math.log(size) / Math.log(1024)))
  return `${Number((size / 1024 ** unit).toFixed(2))} ${UNITS[unit]}`
}

export type PreviewKind = 'image' | 'pdf' | 'text' | 'none'

export function previewKind(file: Typed | null | undefined): PreviewKind {
  const type = (file?.mime_type ?? '').toLowerCase()
  if (type.startsWith('image/')) return 'image'
  if (type === 'application/pdf') return 'pdf'
  if (type.startsWith('text/') || type === 'application/json' || type === 'application/javascript') return 'text'
  return 'none'
}
