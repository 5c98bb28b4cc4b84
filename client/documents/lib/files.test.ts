import { describe, expect, it } from 'vitest'
import { exceedsUploadLimit, formatFileSize, MAX_UPLOAD_BYTES, previewKind } from './files'

describe('sizes and limits', () => {
  it.each([
    [0, '0 Bytes'],
    [1, '1 Bytes'],
    [1536, '1.5 KB'],
    [1048576, '1 MB'],
    [20971520, '20 MB'],
    [1234567, '1.18 MB'],
  ])('%d bytes read %s', (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text)
  })

  it('accepts a document of exactly 20 MB and refuses one byte more', () => {
    expect(MAX_UPLOAD_BYTES).toBe(20971520)
    expect(exceedsUploadLimit({ size: 20971520 })).toBe(false)
    expect(exceedsUploadLimit({ size: 20971521 })).toBe(true)
  })

  it.each([
    ['image/SVG+xml', 'image'],
    ['application/pdf', 'pdf'],
    ['text/plain', 'text'],
    ['application/javascript', 'text'],
    ['application/zip', 'none'],
    [null, 'none'],
  ])('%s previews as %s', (mime, kind) => {
    expect(previewKind({ mime_type: mime })).toBe(kind)
  })
})
