// The type icon of a deposited document, shown on file cards, in the drawers and the preview.

export interface TypedDocument {
  filename?: string | null
  mime_type?: string | null
}

const ICON_RULES: [test: (type: string) => boolean, extensions: string[], icon: string][] = [
  [(t) => t.startsWith('image/'), ['jpeg', 'jpg', 'gif', 'png', 'webp', 'svg', 'bmp'], 'ph-image'],
  [(t) => t === 'application/pdf', ['pdf'], 'ph-file-pdf'],
  [(t) => t.includes('zip') || t.includes('compressed'), ['zip', 'rar', '7z', 'tar', 'gz', 'bz2', 'xz'], 'ph-file-archive'],
  [(t) => t.includes('word'), ['doc', 'docx', 'odt', 'rtf'], 'ph-file-doc'],
  [(t) => t.includes('excel') || t.includes('spreadsheet'), ['xls', 'xlsx', 'ods', 'csv'], 'ph-file-xls'],
  [(t) => t.includes('powerpoint') || t.includes('presentation'), ['ppt', 'pptx', 'odp'], 'ph-file-ppt'],
  [(t) => t.startsWith('text/'), ['txt', 'md', 'ini', 'conf'], 'ph-file-text'],
  [
    (t) => t.includes('javascript') || t.includes('json') || t.includes('code'),
    ['html', 'css', 'js', 'ts', 'json', 'php', 'py', 'sh', 'rb', 'go', 'rs', 'c', 'cpp', 'h', 'java', 'xml', 'yaml', 'yml'],
    'ph-file-code',
  ],
  [(t) => t.startsWith('audio/'), ['mp3', 'wav', 'ogg', 'm4a', 'flac'], 'ph-file-audio'],
  [(t) => t.startsWith('video/'), ['mp4', 'avi', 'mkv', 'mov', 'webm', 'flv', 'wmv'], 'ph-file-video'],
]

/** The Phosphor icon class of a document, by media type or file name, first rule first. */
export function fileIconClass(file: TypedDocument | null | undefined): string {
  if (!file?.filename) return 'ph ph-file'
  const name = file.filename.toLowerCase()
  const type = (file.mime_type ?? '').toLowerCase()
  const rule = ICON_RULES.find(([test, extensions]) => test(type) || extensions.some((ext) => name.endsWith(`.${ext}`)))
  return `ph ${rule ? rule[2] : 'ph-file'}`
}
