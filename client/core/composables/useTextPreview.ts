// The text of a document shown in a preview window: fetched when a text document is shown,
// cleared when the window closes or shows something else.
import { ref, watch, type WatchSource } from 'vue'

export interface TextPreviewMessages {
  /** Shown when the server refuses the document. */
  refused: string
  /** Shown when the request fails, with the reason. */
  failed: (reason: string) => string
}

/** `addressOf` gives the address to read, or null when the shown document is not text. */
export function useTextPreview<T>(
  shown: WatchSource<T | null | undefined>,
  addressOf: (document: T) => string | null,
  messages: TextPreviewMessages,
) {
  const text = ref('')
  const loadingText = ref(false)
  watch(shown, async (document) => {
    text.value = ''
    const address = document ? addressOf(document) : null
    if (!address) return
    loadingText.value = true
    try {
      const response = await fetch(address)
      text.value = response.ok ? await response.text() : messages.refused
    } catch (error) {
      text.value = messages.failed(error instanceof Error ? error.message : String(error))
    } finally {
      loadingText.value = false
    }
  })
  return { text, loadingText }
}
