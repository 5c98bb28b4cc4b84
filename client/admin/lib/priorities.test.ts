import { describe, expect, it } from 'vitest'
import { newPriority, sortedByOrder } from './priorities'

const base = [
  { id: 'low', name: 'Bassa', color: '#8a8a8a', order: 1 },
  { id: 'high', name: 'Alta', color: '#da1e28', order: 3 },
]

describe('priority editing', () => {
  it.each([
    ['Molto Urgente!', { id: 'molto-urgente-', name: 'Molto Urgente!', order: 4 }],
    ['  ', null],
    ['LOW', 'duplicate'],
    ['àèì', { id: '---', order: 4 }],
  ])('a new priority named %j', (name, expected) => {
    const result = newPriority(base, name, '#3b82f6')
    if (expected && typeof expected === 'object') expect(result).toMatchObject(expected)
    else expect(result).toBe(expected)
  })

  it('refuses a second name of accented letters of the same length', () => {
    const first = newPriority(base, 'àèì', '#000') as (typeof base)[number]
    expect(newPriority([...base, first], 'òùé', '#000')).toBe('duplicate')
  })

  it('gives order 1 to the first priority and sorts by order, stable', () => {
    expect(newPriority([], 'Prima', '#000')).toMatchObject({ order: 1 })
    const list = [{ ...base[1], order: 10 }, base[0], { id: 'x', name: 'X', color: '#000', order: 1 }]
    expect(sortedByOrder(list).map((p) => p.id)).toEqual(['low', 'x', 'high'])
  })
})
