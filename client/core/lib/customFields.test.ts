import { describe, expect, it } from 'vitest'
import { fieldsFromRows, rowsFromFields } from './customFields'

describe('custom field rows', () => {
  it('load one row per entry in order; null gives none', () => {
    expect(rowsFromFields({ b: '1', a: '2' })).toEqual([
      { key: 'b', value: '1' },
      { key: 'a', value: '2' },
    ])
    expect(rowsFromFields(null)).toEqual([])
  })

  it.each([
    [
      'trimmed, empty keys dropped, the later duplicate wins',
      [
        { key: '  a ', value: '1' },
        { key: '', value: 'x' },
        { key: 'a', value: ' 2 ' },
      ],
      { a: '2' },
    ],
    ['only empty keys give null', [{ key: '  ', value: 'x' }, { key: '', value: '' }], null],
    ['no rows give null', [], null],
  ])('save: %s', (_name, rows, expected) => {
    expect(fieldsFromRows(rows)).toEqual(expected)
  })
})
