import { describe, expect, it } from 'vitest'
import { estimateText, publicFileIcon } from './publicFormat'

describe('public page formats', () => {
  it.each([
    [{}, 'ph ph-file-dashed'],
    [{ mime_type: 'application/pdf', filename: 'x.png' }, 'ph ph-file-pdf'],
    [{ filename: 'Photo.JPEG' }, 'ph ph-file-image'],
    [{ mime_type: 'application/gzip' }, 'ph ph-file-zip'],
    [{ filename: 'offer.odt' }, 'ph ph-file-doc'],
    [{ mime_type: 'text/csv' }, 'ph ph-file-xls'],
    [{ mime_type: 'text/plain' }, 'ph ph-file'],
  ])('icon of %o is %s', (file, icon) => {
    expect(publicFileIcon(file)).toBe(icon)
  })

  it.each([
    [125, '2h 5m'],
    [120, '2h'],
    [45, '45m'],
    [0, '0m'],
  ])('%i minutes read %s', (minutes, text) => {
    expect(estimateText(minutes)).toBe(text)
  })
})
