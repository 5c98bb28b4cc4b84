import { beforeEach, describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import { createPinia, setActivePinia } from 'pinia'
import { createLocalization } from '@core/i18n'
import { useAuthStore } from '@core/stores/auth'
import { useTimersStore } from '../stores/timers'
import TimerButton from './TimerButton.vue'
import TimeCell from './TimeCell.vue'
import type { Task } from '@core/api'
import type { ActiveTimer } from '../types'

const task = (fields: Partial<Task> = {}): Task => ({
  id: 7,
  title: 'Report',
  description: null,
  completed: false,
  planned_date: null,
  due_date: null,
  assigned_to: null,
  priority_id: null,
  tags: [],
  custom_fields: null,
  task_list_id: null,
  ...fields,
})

const running = (elapsedSeconds: number): ActiveTimer => ({
  id: 1,
  trackable_type: 'task',
  trackable_id: 7,
  title: 'Report',
  start_time: new Date().toISOString(),
  completed_duration: 0,
  sessionElapsed: elapsedSeconds,
  elapsedSeconds,
  overrunAlerted: true,
})

function render(
  component: typeof TimerButton | typeof TimeCell,
  record: Task,
  role: string,
  timer?: ActiveTimer,
) {
  const pinia = createPinia()
  setActivePinia(pinia)
  useAuthStore().setUser({ id: 1, role } as never)
  if (timer) useTimersStore().activeTimers = [timer]
  return mount(component, { props: { task: record }, global: { plugins: [pinia, createLocalization('en')] } })
}

beforeEach(() => localStorage.clear())

describe('row timer button', () => {
  // role, task, timer, button label (or none), overrun mark
  const cases: [string, Partial<Task>, ActiveTimer | undefined, string | null, boolean][] = [
    ['member', {}, undefined, 'Start Tracking Time', false],
    ['admin', {}, running(30), 'Pause Tracking Time', false],
    ['member', { estimated_minutes: 1 }, running(61), 'Pause Tracking Time', true],
    ['guest', { estimated_minutes: 1, total_seconds_tracked: 120 }, undefined, null, true],
    ['member', { completed: true, estimated_minutes: 1, total_seconds_tracked: 120 }, undefined, null, false],
  ]
  it.each(cases)('%s, %j, running %j', (role, fields, timer, label, overrun) => {
    const wrapper = render(TimerButton, task(fields), role, timer)
    const button = wrapper.find('button')
    expect(button.exists() ? button.attributes('aria-label') : null).toBe(label)
    expect(wrapper.find('.overrun-mark').exists()).toBe(overrun)
  })
})

describe('Time column', () => {
  it.each([
    [{}, undefined, '-'],
    [{ estimated_minutes: 90 }, undefined, '0m / 1h 30m'],
    [{ estimated_minutes: 1, total_seconds_tracked: 20 }, running(75), '1m / 1m 01:15'],
  ])('%j running %j shows %s', (fields, timer, text) => {
    const wrapper = render(TimeCell, task(fields), 'member', timer)
    // What a reader sees: the clock's hidden copy that sizes its box is left out.
    const shown = wrapper.element.cloneNode(true) as Element
    shown.querySelectorAll('[aria-hidden="true"]').forEach((node) => node.remove())
    expect(shown.textContent!.replace(/\s+/g, ' ').trim()).toBe(text)
    expect(wrapper.find('.time-badge.overrun').exists()).toBe(text.startsWith('1m / 1m'))
  })
})
