// The API client: adds the stored token, sends JSON, turns failures into ApiError and ends the
// session when the backend no longer accepts it.
import { ApiError } from './apiError'
import { getApiBaseUrl } from './baseUrl'
import type { Endpoint } from './endpoint'

export interface ApiRequestOptions extends RequestInit {
  /** When true, a 401 answer leaves the stored session alone. */
  skipAuthRedirect?: boolean
}

const LOGIN_PATH = '/app/login'

type HeaderRecord = Record<string, string>

function toHeaderRecord(headers: HeadersInit | undefined): HeaderRecord {
  if (!headers) return {}
  if (headers instanceof Headers) return Object.fromEntries(headers.entries())
  if (Array.isArray(headers)) return Object.fromEntries(headers)
  return { ...headers }
}

/** Bodies the platform sends as they are: multipart forms, binary data, url-encoded forms. */
function isRawBody(body: unknown): boolean {
  return (
    body instanceof FormData ||
    body instanceof Blob ||
    body instanceof ArrayBuffer ||
    ArrayBuffer.isView(body) ||
    body instanceof URLSearchParams ||
    (typeof ReadableStream !== 'undefined' && body instanceof ReadableStream)
  )
}

function endSession(): void {
  localStorage.removeItem('token')
  localStorage.removeItem('user')
  if (!window.location.pathname.includes(LOGIN_PATH)) window.location.href = LOGIN_PATH
}

async function readErrorBody(response: Response): Promise<Record<string, unknown>> {
  try {
    const data: unknown = await response.json()
    return data && typeof data === 'object' ? (data as Record<string, unknown>) : {}
  } catch {
    return {}
  }
}

export async function apiRequest<T = unknown>(path: string, options: ApiRequestOptions = {}): Promise<T> {
  const { skipAuthRedirect, headers: givenHeaders, body: givenBody, ...init } = options
  const url = path.startsWith('http') ? path : getApiBaseUrl() + path

  const headers = toHeaderRecord(givenHeaders)
  if (!('Authorization' in headers)) {
    const token = localStorage.getItem('token')
    if (token) headers.Authorization = `Bearer ${token}`
  }

  let body: BodyInit | null | undefined = givenBody
  if (givenBody != null && !isRawBody(givenBody) && !('Content-Type' in headers)) {
    headers['Content-Type'] = 'application/json'
    if (typeof givenBody === 'object') body = JSON.stringify(givenBody)
  }

  const response = await fetch(url, { ...init, headers, body })

  if (!response.ok) {
    if (response.status === 401 && !skipAuthRedirect) endSession()
    const data = await readErrorBody(response)
    const backendError = typeof data.error === 'string' && data.error ? data.error : ''
    throw new ApiError(backendError || response.statusText || 'API Request failed', response.status, data)
  }

  const text = await response.text()
  const contentType = response.headers.get('content-type') ?? ''
  if (contentType.includes('application/json') && text !== '') return JSON.parse(text) as T
  return text as T
}

type BodyLike = BodyInit | object | null | undefined

export const api = {
  get: <T = unknown>(path: string, options: ApiRequestOptions = {}) =>
    apiRequest<T>(path, { ...options, method: 'GET' }),
  post: <T = unknown>(path: string, body?: BodyLike, options: ApiRequestOptions = {}) =>
    apiRequest<T>(path, { ...options, method: 'POST', body: body as BodyInit }),
  put: <T = unknown>(path: string, body?: BodyLike, options: ApiRequestOptions = {}) =>
    apiRequest<T>(path, { ...options, method: 'PUT', body: body as BodyInit }),
  delete: <T = unknown>(path: string, options: ApiRequestOptions = {}) =>
    apiRequest<T>(path, { ...options, method: 'DELETE' }),
  request: apiRequest,
  get BASE_URL(): string {
    return getApiBaseUrl()
  },
}

/** Sends an endpoint through the API client. */
export function request<Answer>(endpoint: Endpoint<Answer>, options: ApiRequestOptions = {}): Promise<Answer> {
  return apiRequest<Answer>(endpoint.path, { ...options, method: endpoint.method, body: endpoint.body as BodyInit })
}
