// The public address of a share. In a browser it is the page's own origin; inside the desktop
// host, whose origin nobody else can open, it is the backend's, which serves the client under /app/
// too. Either way the link names the page /app/share/{token}.

export interface LinkPlace {
  /** The origin of the page the client runs in. */
  origin: string
  /** The backend's address (used inside the desktop host). */
  backend: string
  hosted: boolean
}

export function shareLink(token: string, place: LinkPlace): string {
  const base = (place.hosted ? place.backend : place.origin).replace(/\/+$/, '')
  return `${base}/app/share/${encodeURIComponent(token)}`
}
