import { describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import { groupTasks } from '../lib/allTasksList'
import AllTasksGroupHeader from './AllTasksGroupHeader.vue'
import type { AllTask } from '../types'

const task = (id: number, folder: AllTask['folder'], due: string | null): AllTask =>
  ({ id, title: `Task ${id}`, completed: false, due_date: due, folder, task_list_title: null, estimated_minutes: 30 }) as AllTask

const tasks = [task(1, { id: 7, title: 'Garden' }, '2020-01-01'), task(2, null, null), task(3, { id: 7, title: 'Garden' }, null)]
const headerOf = (group: ReturnType<typeof groupTasks>[number], collapsed = false) =>
  mount(AllTasksGroupHeader, { props: { group, collapsed } })

describe('AllTasksGroupHeader', () => {
  it('a folder group is a button of the keyboard: Enter and Space toggle it, and it says whether it is expanded', async () => {
    for (const group of groupTasks(tasks, 'folder')) {
      const header = headerOf(group, true)
      const head = header.find('.group-head')
      expect(head.attributes(), group.title).toMatchObject({ role: 'button', tabindex: '0', 'aria-expanded': 'false' })
      await head.trigger('keydown', { key: 'Enter' })
      await head.trigger('keydown', { key: ' ' })
      await head.trigger('keydown', { key: 'a' })
      expect(header.emitted('toggle'), group.title).toHaveLength(2)
      await header.setProps({ collapsed: false })
      expect(head.attributes('aria-expanded')).toBe('true')
    }
  })

  it('Enter on the folder link opens the folder and leaves the group as it is', async () => {
    const [garden] = groupTasks(tasks, 'folder')
    const header = headerOf(garden)
    const link = header.find('.group-open')
    await link.trigger('keydown', { key: 'Enter' })
    await link.trigger('click')
    expect(header.emitted('toggle')).toBeUndefined()
    expect(header.emitted('openFolder')).toEqual([[7, 'Garden']])
  })

  it('the headers of the other groupings are neither focusable nor toggled', async () => {
    for (const grouping of ['due_date', 'estimation'] as const) {
      const header = headerOf(groupTasks(tasks, grouping)[0])
      const head = header.find('.group-head')
      expect(head.attributes('tabindex'), grouping).toBeUndefined()
      expect(head.attributes('aria-expanded'), grouping).toBeUndefined()
      await head.trigger('keydown', { key: 'Enter' })
      await head.trigger('click')
      expect(header.emitted('toggle'), grouping).toBeUndefined()
    }
  })
})
