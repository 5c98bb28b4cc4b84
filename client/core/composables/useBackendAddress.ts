// The backend address as the settings controls see it.
import { getApiBaseUrl, getDefaultApiUrl, getDesktopApiUrl, setDesktopApiUrl } from '@core/api'

export function useBackendAddress() {
  return {
    stored: getDesktopApiUrl,
    current: getApiBaseUrl,
    fallback: getDefaultApiUrl,
    save: setDesktopApiUrl,
  }
}
