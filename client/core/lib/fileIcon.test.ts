import { describe, expect, it } from 'vitest'
import { fileIconClass } from './fileIcon'

describe('file-type icon', () => {
  it.each([
    [null, 'ph ph-file'],
    [{ mime_type: 'image/png' }, 'ph ph-file'],
    [{ filename: 'photo.JPG', mime_type: '' }, 'ph ph-image'],
    [{ filename: 'scan', mime_type: 'image/webp' }, 'ph ph-image'],
    [{ filename: 'contract.pdf', mime_type: 'application/octet-stream' }, 'ph ph-file-pdf'],
    [{ filename: 'bundle.tar.gz', mime_type: null }, 'ph ph-file-archive'],
    [{ filename: 'x', mime_type: 'application/x-7z-compressed' }, 'ph ph-file-archive'],
    [{ filename: 'letter.docx', mime_type: null }, 'ph ph-file-doc'],
    [{ filename: 'report.CSV', mime_type: 'text/csv' }, 'ph ph-file-xls'],
    [{ filename: 'deck.odp', mime_type: null }, 'ph ph-file-ppt'],
    [{ filename: 'readme.md', mime_type: null }, 'ph ph-file-text'],
    [{ filename: 'data', mime_type: 'application/json' }, 'ph ph-file-code'],
    [{ filename: 'main.rs', mime_type: null }, 'ph ph-file-code'],
    [{ filename: 'song.flac', mime_type: null }, 'ph ph-file-audio'],
    [{ filename: 'clip.webm', mime_type: 'video/webm' }, 'ph ph-file-video'],
    [{ filename: 'disk.iso', mime_type: 'application/octet-stream' }, 'ph ph-file'],
  ])('%j gives %s', (file, icon) => {
    expect(fileIconClass(file)).toBe(icon)
  })
})
