// A document sent as a multipart form with progress, which fetch cannot report.
export interface UploadAnswer {
  status: number
  body: { error?: string; file?: unknown } | null
}

export interface RunningUpload {
  done: Promise<UploadAnswer>
  cancel: () => void
}

/**
 * Posts `document` in the field `file`, with `fields` beside it; status 0 means it never reached
 * the server or was cancelled.
 */
export function sendDocument(
  address: string,
  token: string | null,
  document: Blob & { name?: string },
  onProgress: (loaded: number, total: number) => void,
  fields: Record<string, string> = {},
): RunningUpload {
  const xhr = new XMLHttpRequest()
  const done = new Promise<UploadAnswer>((resolve) => {
    xhr.open('POST', address)
    if (token) xhr.setRequestHeader('Authorization', `Bearer ${token}`)
    xhr.upload.onprogress = (event) => onProgress(event.loaded, event.lengthComputable ? event.total : document.size)
    const finish = () => {
      let body: UploadAnswer['body'] = null
      try {
        body = xhr.responseText ? (JSON.parse(xhr.responseText) as UploadAnswer['body']) : null
      } catch {
        body = null
      }
      resolve({ status: xhr.status, body })
    }
    xhr.onload = finish
    xhr.onerror = finish
    xhr.onabort = () => resolve({ status: 0, body: null })
    const form = new FormData()
    for (const [name, value] of Object.entries(fields)) form.append(name, value)
    form.append('file', document, document.name ?? 'document')
    xhr.send(form)
  })
  return { done, cancel: () => xhr.abort() }
}
