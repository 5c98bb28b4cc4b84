// An endpoint function returns what to send (method, path, body) and, as a type, what comes back.
// The same description goes out either way: through the API client (`request`) or as a direct
// request (`sendChange`, `loadJson`, `directCall`).

export type Method = 'GET' | 'POST' | 'PUT' | 'DELETE'

export interface Endpoint<Answer> {
  method: Method
  path: string
  body?: unknown
  /** Never set: carries the answer's type to the senders. */
  readonly answer?: Answer
}

export const get = <Answer>(path: string): Endpoint<Answer> => ({ method: 'GET', path })
export const post = <Answer>(path: string, body?: unknown): Endpoint<Answer> => ({
  method: 'POST',
  path,
  body,
})
export const put = <Answer>(path: string, body?: unknown): Endpoint<Answer> => ({ method: 'PUT', path, body })
export const del = <Answer>(path: string): Endpoint<Answer> => ({ method: 'DELETE', path })
