// Offers data the page holds as a file download: in a browser the browser saves it, inside the
// desktop host the host puts it in the download folder.

/** Long enough for the host to start reading the data; the address is only a handle to memory. */
const KEEP_ADDRESS_MS = 60_000

export function saveBlob(blob: Blob, fileName: string): void {
  const url = URL.createObjectURL(blob)
  const link = document.createElement('a')
  link.href = url
  link.download = fileName
  document.body.appendChild(link)
  link.click()
  link.remove()
  setTimeout(() => URL.revokeObjectURL(url), KEEP_ADDRESS_MS)
}

export function saveText(text: string, type: string, fileName: string): void {
  saveBlob(new Blob([text], { type }), fileName)
}
