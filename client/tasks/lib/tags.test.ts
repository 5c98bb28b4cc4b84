import { describe, expect, it } from 'vitest'
import { addTaskTag, chipStyle, parseTags, tagColor, tagSuggestions } from './tags'
import { parsePriorities, priorityIdFromName } from './priorities'

const registered = [
  { name: 'Urgent', color: '#ff0000' },
  { name: 'home', color: '#00ff00' },
]

describe('addTaskTag', () => {
  it('adds a new name in the picker colour and registers it', () => {
    const result = addTaskTag([], registered, '  Client  ', '#123456')
    expect(result.taskTags).toEqual([{ name: 'Client', color: '#123456' }])
    expect(result.registeredChanged).toBe(true)
    expect(result.registered.at(-1)).toEqual({ name: 'Client', color: '#123456' })
  })

  it('gives a registered name, in any letter case, the registered colour without registering again', () => {
    const result = addTaskTag([], registered, 'URGENT', '#123456')
    expect(result.taskTags).toEqual([{ name: 'URGENT', color: '#ff0000' }])
    expect(result.registeredChanged).toBe(false)
    expect(result.registered).toEqual(registered)
  })

  it.each([
    ['a tag the task has in another case', [{ name: 'urgent', color: '#ff0000' }], 'Urgent'],
    ['a plain-string tag the task has', ['home'], 'HOME'],
    ['blanks', [], '   '],
  ])('changes nothing for %s', (_name, tags, name) => {
    const result = addTaskTag(tags, registered, name, '#123456')
    expect(result.taskTags).toEqual(tags)
    expect(result.registeredChanged).toBe(false)
  })
})

describe('tags', () => {
  it('suggests registered tags the task lacks, narrowed by the typed text', () => {
    expect(tagSuggestions(registered, ['urgent'], '').map((t) => t.name)).toEqual(['home'])
    expect(tagSuggestions(registered, [], 'RG').map((t) => t.name)).toEqual(['Urgent'])
  })

  it('draws plain names and colourless records in the default blue; chips use alpha 15 and 40', () => {
    expect(tagColor('x')).toBe('#4589ff')
    expect(tagColor({ name: 'x' })).toBe('#4589ff')
    expect(chipStyle('#da1e28')).toEqual({ color: '#da1e28', background: '#da1e2815', borderColor: '#da1e2840' })
  })

  it.each([
    ['missing', undefined, []],
    ['invalid', '{oops', []],
    ['not a list', '{"a":1}', []],
    ['names and records', '["a",{"name":"b","color":"#111111"}]', [{ name: 'a' }, { name: 'b', color: '#111111' }]],
  ])('registered tags from a %s setting', (_name, value, expected) => {
    expect(parseTags(value)).toEqual(expected)
  })
})

describe('priorities', () => {
  it.each([
    ['missing', undefined, 3, true],
    ['empty', '', 3, true],
    ['invalid JSON', 'nope', 3, false],
    ['a custom list', '[{"id":"x","name":"X","color":"#000000","order":1}]', 1, false],
  ])('a %s setting', (_name, value, count, store) => {
    const result = parsePriorities(value)
    expect(result.list).toHaveLength(count)
    expect(result.storeDefaults).toBe(store)
  })

  it('defaults are Bassa, Media, Alta in ascending order', () => {
    expect(parsePriorities(null).list.map((p) => [p.id, p.name, p.order])).toEqual([
      ['low', 'Bassa', 1],
      ['medium', 'Media', 2],
      ['high', 'Alta', 3],
    ])
  })

  it('a new priority id is its name lower-cased with other characters as hyphens', () => {
    expect(priorityIdFromName('Molto Alta!')).toBe('molto-alta-')
  })
})
