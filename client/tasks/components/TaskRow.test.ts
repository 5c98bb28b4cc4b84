import { beforeAll, describe, expect, it } from 'vitest'
import { defineComponent, h, nextTick, reactive } from 'vue'
import { mount } from '@vue/test-utils'
import { createPinia } from 'pinia'
import { createLocalization } from '@core/i18n'
import TaskRow from './TaskRow.vue'
import type { Task } from '../types'

const task = (id: number): Task => ({
  id,
  title: `Task ${id}`,
  description: null,
  completed: false,
  planned_date: null,
  due_date: '2020-01-01',
  assigned_to: null,
  priority_id: 'high',
  tags: ['x'],
  custom_fields: null,
  task_list_id: null,
})

// A row draws the cells other areas fill in (the timer button, the time column), which load on first
// use. Loading them once here keeps an import from finishing after the test's environment is gone.
beforeAll(async () => {
  const lazy = import.meta.glob(['../../time/components/*.vue'])
  await Promise.all(Object.values(lazy).map((load) => load()))
})

describe('TaskRow', () => {
  it('redraws only the row whose task changed', async () => {
    const records = [task(1), task(2), task(3)]
    const updates: Record<number, number> = { 1: 0, 2: 0, 3: 0 }
    const Table = defineComponent(() => () =>
      records.map((record) => h(TaskRow, { key: record.id, record, dragKey: `e${record.id}`, writer: true, location: 'F' })),
    )
    const wrapper = mount(Table, {
      global: {
        plugins: [createPinia(), createLocalization('en')],
        mixins: [
          {
            updated(this: { $props: { record?: Task } }) {
              const id = this.$props.record?.id
              if (id) updates[id] += 1
            },
          },
        ],
      },
    })
    expect(wrapper.findAll('.task-row.completed')).toHaveLength(0)
    expect(wrapper.findAll('.due-badge.overdue')).toHaveLength(3)

    reactive(records[1]).completed = true
    await nextTick()
    expect(updates).toEqual({ 1: 0, 2: 1, 3: 0 })
    expect(wrapper.findAll('.task-row.completed').map((row) => row.attributes('data-task-id'))).toEqual(['2'])
    // A completed task is never overdue.
    expect(wrapper.findAll('.due-badge.overdue')).toHaveLength(2)
  })
})
