// The single modal alert/confirmation box. Each opening returns a promise that the box settles
// exactly once: true for the button or Enter, false for any other way out.
import { defineStore } from 'pinia'
import { ref } from 'vue'

export type DialogType = 'alert' | 'confirm'

export const useDialogStore = defineStore('dialog', () => {
  const isOpen = ref(false)
  const type = ref<DialogType>('alert')
  const title = ref('')
  const message = ref('')
  const resolve = ref<((answer: boolean) => void) | null>(null)

  function close(result = false) {
    const settle = resolve.value
    resolve.value = null
    isOpen.value = false
    settle?.(result)
  }

  function open(kind: DialogType, text: string, heading: string, fallbackTitle: string): Promise<boolean> {
    close(false)
    return new Promise<boolean>((settle) => {
      type.value = kind
      message.value = String(text ?? '')
      title.value = heading || fallbackTitle
      resolve.value = settle
      isOpen.value = true
    })
  }

  const alert = (text: string, heading = '') => open('alert', text, heading, 'Alert')
  const confirm = (text: string, heading = '') => open('confirm', text, heading, 'Confirm')

  return { isOpen, type, title, message, resolve, alert, confirm, close }
})

const DESTRUCTIVE_MESSAGE_WORDS = ['delete', 'trash', 'permanently', 'empty', 'elimina', 'cestino']
const DESTRUCTIVE_TITLE_WORDS = ['delete', 'trash', 'elimina']

/** Whether a confirmation reads as destructive, so its Confirm button takes the danger style. */
export function isDestructive(message: string, title: string): boolean {
  const text = message.toLowerCase()
  const heading = title.toLowerCase()
  return (
    DESTRUCTIVE_MESSAGE_WORDS.some((word) => text.includes(word)) ||
    DESTRUCTIVE_TITLE_WORDS.some((word) => heading.includes(word))
  )
}
