// Choosing documents: a file picker opened on demand, and documents dropped from the desktop.
import { onBeforeUnmount, onMounted, ref, type Ref } from 'vue'

/** Opens a picker (one or several documents) and hands the choice to `take`. */
export function useDocumentPicker(take: (documents: File[]) => void) {
  function pick(multiple: boolean) {
    const input = document.createElement('input')
    input.type = 'file'
    input.multiple = multiple
    input.style.display = 'none'
    input.addEventListener('change', () => {
      take([...(input.files ?? [])])
      input.remove()
    })
    document.body.appendChild(input)
    input.click()
  }
  return { pick }
}

/** Documents dropped on `element()` go to `take`; `over` is true while something is dragged over it. */
export function useDocumentDrop(element: () => HTMLElement | null | undefined, take: (documents: File[]) => void, enabled: Ref<boolean>) {
  const over = ref(false)
  let target: HTMLElement | null = null
  const carriesFiles = (event: DragEvent) => [...(event.dataTransfer?.types ?? [])].includes('Files')
  const onOver = (event: DragEvent) => {
    if (!enabled.value || !carriesFiles(event)) return
    event.preventDefault()
    over.value = true
  }
  const onLeave = () => (over.value = false)
  const onDrop = (event: DragEvent) => {
    if (!enabled.value || !carriesFiles(event)) return
    event.preventDefault()
    event.stopPropagation()
    over.value = false
    take([...(event.dataTransfer?.files ?? [])])
  }
  onMounted(() => {
    target = element() ?? null
    target?.addEventListener('dragover', onOver)
    target?.addEventListener('dragleave', onLeave)
    target?.addEventListener('drop', onDrop)
  })
  onBeforeUnmount(() => {
    target?.removeEventListener('dragover', onOver)
    target?.removeEventListener('dragleave', onLeave)
    target?.removeEventListener('drop', onDrop)
  })
  return { over }
}
