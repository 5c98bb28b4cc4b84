import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount, type VueWrapper } from '@vue/test-utils'
import { createPinia, setActivePinia } from 'pinia'
import { defineComponent, h, nextTick, ref } from 'vue'
import { createLocalization } from '@core/i18n'
import { useDialogStore } from '@core/stores/dialog'
import { useContextMenuStore } from '@core/stores/contextMenu'
import BaseDialog from './BaseDialog.vue'
import ContextMenu from './ContextMenu.vue'
import BottomDrawer from './BottomDrawer.vue'

let wrapper: VueWrapper | undefined

function mountWith(component: Parameters<typeof mount>[0], props: Record<string, unknown> = {}) {
  wrapper = mount(component, {
    props,
    global: { plugins: [createLocalization('en')] },
    attachTo: document.body,
  })
  return wrapper
}

const press = (key: string) => window.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }))

beforeEach(() => setActivePinia(createPinia()))
afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  document.body.innerHTML = ''
})

describe('BaseDialog', () => {
  it('Enter answers an alert with true; Escape answers a confirmation with false', async () => {
    mountWith(BaseDialog)
    const dialog = useDialogStore()

    const alerted = dialog.alert('Saved')
    await nextTick()
    expect(document.body.textContent).toContain('OK')
    press('Enter')
    await expect(alerted).resolves.toBe(true)

    const confirmed = dialog.confirm('Proceed?')
    await nextTick()
    press('Escape')
    await expect(confirmed).resolves.toBe(false)
  })

  it('shows the destructive style only for destructive confirmations, and the backdrop answers false', async () => {
    mountWith(BaseDialog)
    const dialog = useDialogStore()

    void dialog.confirm('Save changes?')
    await nextTick()
    expect(document.querySelector('.btn-danger')).toBeNull()

    const answer = dialog.confirm('Permanently delete?')
    await nextTick()
    const confirmButton = document.querySelector<HTMLButtonElement>('.btn-danger')
    expect(confirmButton?.textContent?.trim()).toBe('Confirm')
    document.querySelector<HTMLElement>('.dialog-box')!.click()
    expect(dialog.isOpen).toBe(true)
    document.querySelector<HTMLElement>('.dialog-backdrop')!.click()
    await expect(answer).resolves.toBe(false)
  })
})

describe('ContextMenu', () => {
  it('runs an enabled item and closes; a disabled item does nothing; outside clicks and Escape close', async () => {
    mountWith(ContextMenu)
    const menu = useContextMenuStore()
    const run = vi.fn()
    const never = vi.fn()
    menu.open(null, [
      { label: 'Pin', icon: 'push-pin', action: run },
      { label: 'Close', icon: 'x', action: never, disabled: true },
    ])
    await nextTick()
    const [pin, close] = Array.from(document.querySelectorAll<HTMLButtonElement>('.context-menu-item'))
    expect(pin.querySelector('.ph-push-pin')).not.toBeNull()

    close.click()
    expect(never).not.toHaveBeenCalled()
    expect(menu.isOpen).toBe(true)

    document.querySelector<HTMLElement>('.context-menu')!.click()
    expect(menu.isOpen).toBe(true)

    pin.click()
    expect(run).toHaveBeenCalledOnce()
    expect(menu.isOpen).toBe(false)

    menu.open(null, [{ label: 'A', action: run }])
    document.body.click()
    expect(menu.isOpen).toBe(false)

    menu.open(null, [{ label: 'A', action: run }])
    press('Escape')
    expect(menu.isOpen).toBe(false)
  })

  it('stays open when an action throws', async () => {
    mountWith(ContextMenu)
    const menu = useContextMenuStore()
    menu.open(null, [
      {
        label: 'Boom',
        action: () => {
          throw new Error('boom')
        },
      },
    ])
    await nextTick()
    const errors: unknown[] = []
    const handler = (event: ErrorEvent) => {
      errors.push(event.error)
      event.preventDefault()
    }
    window.addEventListener('error', handler)
    try {
      document.querySelector<HTMLButtonElement>('.context-menu-item')!.click()
    } catch {
      // Reported either way; the menu must stay.
    }
    window.removeEventListener('error', handler)
    expect(menu.isOpen).toBe(true)
  })
})

describe('BottomDrawer', () => {
  it('locks page scrolling while shown, asks to close on Escape and restores scrolling', async () => {
    const show = ref(true)
    const closes = ref(0)
    const Host = defineComponent(
      () => () =>
        h(BottomDrawer, { show: show.value, title: 'Details', onClose: () => closes.value++ }, () => 'Body'),
    )
    document.body.style.overflow = 'auto'
    mountWith(Host)
    await nextTick()
    expect(document.body.style.overflow).toBe('hidden')
    expect(document.querySelector('.drawer-title')?.textContent).toBe('Details')
    expect(document.querySelector('[aria-label="Close"]')).not.toBeNull()

    press('Escape')
    expect(closes.value).toBe(1)

    show.value = false
    await nextTick()
    expect(document.body.style.overflow).toBe('auto')
    press('Escape')
    expect(closes.value).toBe(1)
  })
})
