import { describe, expect, it } from 'vitest'
import { visitorShareToken } from './startPage'

const storage = (token: string | null) => ({ getItem: (key: string) => (key === 'token' ? token : null) })

describe('visitorShareToken', () => {
  it.each([
    ['a share link without a session', '/app/share/AbC-9_x', null, 'AbC-9_x'],
    ['a share link with a trailing slash', '/app/share/AbC/', null, 'AbC'],
    ['an encoded token, decoded as the router does', '/app/share/a%20b', null, 'a b'],
    ['an empty stored session', '/app/share/AbC', '', 'AbC'],
    ['a signed-in user (the workspace sends them on)', '/app/share/AbC', 'session', null],
    ['the share address without a token', '/app/share/', null, null],
    ['a deeper path', '/app/share/AbC/more', null, null],
    ['a workspace page', '/app/folders/3', null, null],
    ['a share page outside /app/', '/share/AbC', null, null],
    ['a token that does not decode', '/app/share/%E0%A4%A', null, null],
  ])('%s', (_case, path, session, expected) => {
    expect(visitorShareToken(path, storage(session))).toBe(expected)
  })
})
