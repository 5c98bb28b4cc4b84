import { describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import ClockDigits from './ClockDigits.vue'

describe('ClockDigits', () => {
  it('changes the value of its text node at a tick, and its sizing copy only when a group of digits comes', async () => {
    const clock = mount(ClockDigits, { props: { seconds: 75 } })
    const textNode = clock.find('.clock-text').element.firstChild!
    const shapeNode = clock.find('.clock-shape').element.firstChild!
    expect([textNode.nodeValue, shapeNode.nodeValue]).toEqual(['01:15', '00:00'])

    await clock.setProps({ seconds: 76 })
    // The same nodes: a replaced text node would make the browser rebuild layout at every tick.
    expect(clock.find('.clock-text').element.firstChild).toBe(textNode)
    expect(clock.find('.clock-shape').element.firstChild).toBe(shapeNode)
    expect([textNode.nodeValue, shapeNode.nodeValue]).toEqual(['01:16', '00:00'])

    await clock.setProps({ seconds: 3600 })
    expect([textNode.nodeValue, shapeNode.nodeValue]).toEqual(['01:00:00', '00:00:00'])
    expect(clock.find('.clock-shape').attributes('aria-hidden')).toBe('true')
  })
})
