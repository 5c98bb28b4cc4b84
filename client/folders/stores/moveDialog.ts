// Whether the move dialog is open, and for which item.
import { defineStore } from 'pinia'
import { ref } from 'vue'
import type { MovableItem } from '../types'

export const useMoveDialogStore = defineStore('moveDialog', () => {
  const open = ref(false)
  const item = ref<MovableItem | null>(null)

  function openMove(movable: MovableItem) {
    item.value = movable
    open.value = true
  }

  return { open, item, openMove }
})
