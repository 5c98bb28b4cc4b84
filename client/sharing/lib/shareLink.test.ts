import { describe, expect, it } from 'vitest'
import { shareLink } from './shareLink'

describe('shareLink', () => {
  it.each([
    ['a browser uses its own origin', { origin: 'https://team.example.com', backend: 'https://api.example.com', hosted: false }, 'https://team.example.com/app/share/abc123'],
    ['the desktop host uses the backend', { origin: 'tarnel-app://localhost', backend: 'http://127.0.0.1:8080', hosted: true }, 'http://127.0.0.1:8080/app/share/abc123'],
    ['a backend address with a trailing slash', { origin: 'tarnel-app://localhost', backend: 'https://work.example.com/', hosted: true }, 'https://work.example.com/app/share/abc123'],
  ])('%s', (_case, place, link) => {
    expect(shareLink('abc123', place)).toBe(link)
  })

  it('escapes a token that is not URL-safe', () => {
    expect(shareLink('a/b?c', { origin: 'http://x', backend: '', hosted: false })).toBe('http://x/app/share/a%2Fb%3Fc')
  })
})
