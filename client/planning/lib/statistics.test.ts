import { afterEach, describe, expect, it, vi } from 'vitest'
import {
  completion,
  dailyCsv,
  dailySeries,
  dayLabel,
  folderRows,
  foldersCsv,
  formatHoursMinutes,
  hoursAxisLabel,
  longDay,
  overdueCount,
  periodDays,
  taskProgress,
  tasksOfPeriod,
  totalSeconds,
  type StatsTask,
} from './statistics'
import { dailyBarOption, folderRingOption, hourStep, themeColors, withOpacity } from './chartOptions'

// A small workspace seen on Sunday 15 March 2026 (local noon): two folders with tasks, one with
// time only, one with nothing, and tasks completed inside and outside the last seven days.
const today = new Date(2026, 2, 15, 12)
const folders = [
  { id: 1, title: 'Website' },
  { id: 2, title: 'Marketing' },
  { id: 3, title: 'Empty' },
  { id: 4, title: 'Time only' },
]
const tasks: (StatsTask & { name: string })[] = [
  { name: 'open, due two days ago', completed: false, completed_at: null, due_date: '2026-03-13', folder: { id: 1 } },
  { name: 'open, due today', completed: false, completed_at: null, due_date: '2026-03-15', folder: { id: 1 } },
  { name: 'completed yesterday, was due long ago', completed: true, completed_at: '2026-03-14T16:00:00Z', due_date: '2026-01-01', folder: { id: 1 } },
  { name: 'completed eight days ago', completed: true, completed_at: '2026-03-07T09:00:00Z', due_date: null, folder: { id: 2 } },
  { name: 'completed on the first day of the week', completed: true, completed_at: '2026-03-09T09:00:00Z', due_date: null, folder: { id: 2 } },
  { name: 'completed without a date', completed: true, completed_at: null, due_date: null, folder: { id: 2 } },
  { name: 'open without folder, overdue', completed: false, completed_at: null, due_date: '2026-02-01', folder: null },
]
const summary = { '2026-03-15': 5400, '2026-03-09': 600, '2026-03-08': 7200, '2026-01-02': 60 }
const seconds = new Map([
  [1, 3600],
  [2, 1800],
  [4, 1800],
])

describe('statistics of a period', () => {
  it('lists the last seven and thirty local days, and none for all', () => {
    const week = periodDays('7days', today)!
    expect(week).toEqual(['2026-03-09', '2026-03-10', '2026-03-11', '2026-03-12', '2026-03-13', '2026-03-14', '2026-03-15'])
    const month = periodDays('30days', today)!
    expect([month.length, month[0], month.at(-1)]).toEqual([30, '2026-02-14', '2026-03-15'])
    expect(periodDays('all', today)).toBeNull()
  })

  afterEach(() => vi.unstubAllEnvs())

  it('steps back by calendar days across a change to summer time', () => {
    vi.stubEnv('TZ', 'Europe/Rome')
    expect(periodDays('7days', new Date(2026, 2, 30, 0, 30))).toEqual([
      '2026-03-24', '2026-03-25', '2026-03-26', '2026-03-27', '2026-03-28', '2026-03-29', '2026-03-30',
    ])
  })

  it.each([
    ['7days', ['open, due two days ago', 'open, due today', 'completed yesterday, was due long ago', 'completed on the first day of the week', 'open without folder, overdue'], { total: 5, completed: 2, rate: 40 }, 7, 5400 + 600, [[1, 'Website', 3600, 1, 3, 50], [2, 'Marketing', 1800, 1, 1, 25], [4, 'Time only', 1800, 0, 0, 25]]],
    ['all', tasks.map((task) => task.name), { total: 7, completed: 4, rate: 57 }, 4, 5400 + 600 + 7200 + 60, [[1, 'Website', 3600, 1, 3, 50], [2, 'Marketing', 1800, 3, 3, 25], [4, 'Time only', 1800, 0, 0, 25]]],
  ] as const)('in range %s', (range, names, figures, points, tracked, rows) => {
    const days = periodDays(range, today)
    const period = tasksOfPeriod(tasks, days)
    expect(period.map((task) => task.name)).toEqual(names)
    expect(completion(period)).toEqual(figures)
    const series = dailySeries(summary, days)
    expect(series).toHaveLength(points)
    expect(totalSeconds(series)).toBe(tracked)
    expect(
      folderRows(folders, seconds, period).map((row) => [row.folderId, row.title, row.seconds, row.completedTasks, row.totalTasks, row.percent]),
    ).toEqual(rows)
  })

  it('gives nothing for no data: 0 %, no series for all, no rows', () => {
    expect(completion([])).toEqual({ total: 0, completed: 0, rate: 0 })
    expect(dailySeries({}, null)).toEqual([])
    expect(dailySeries({}, periodDays('7days', today)).map((point) => point.seconds)).toEqual([0, 0, 0, 0, 0, 0, 0])
    expect(folderRows(folders, new Map(), [])).toEqual([])
  })

  it('orders the daily points of all by date and fills a week with zeros', () => {
    expect(dailySeries(summary, null).map((point) => point.day)).toEqual(['2026-01-02', '2026-03-08', '2026-03-09', '2026-03-15'])
    expect(dailySeries(summary, periodDays('7days', today)).map((point) => point.seconds)).toEqual([600, 0, 0, 0, 0, 0, 5400])
  })

  it('counts open tasks due before today (UTC) as overdue, whatever the period', () => {
    // Late evening in New York is already the next day in UTC: a task due that evening's day counts.
    expect(overdueCount(tasks, new Date('2026-03-15T12:00:00Z'))).toBe(2)
    expect(overdueCount([{ completed: false, completed_at: null, due_date: '2026-03-15' }], new Date('2026-03-16T01:00:00Z'))).toBe(1)
  })

  it('shares time between folders, most first, ties in folder order, a zero sum counted as one', () => {
    const two = folderRows(folders.slice(0, 2), new Map([[1, 1800], [2, 3600]]), [])
    expect(two.map((row) => [row.title, row.percent])).toEqual([['Marketing', 67], ['Website', 33]])
    const tie = folderRows(folders, new Map([[2, 600], [4, 600]]), [])
    expect(tie.map((row) => row.title)).toEqual(['Marketing', 'Time only'])
    const idle = folderRows(folders, new Map(), [tasks[0]])
    expect(idle.map((row) => [row.title, row.seconds, row.percent])).toEqual([['Website', 0, 0]])
    expect([taskProgress({ completedTasks: 1, totalTasks: 3 }), taskProgress({ completedTasks: 0, totalTasks: 0 })]).toEqual([33, 0])
  })
})

describe('statistics texts', () => {
  it.each([
    [undefined, '0h 0m'],
    [-1, '0h 0m'],
    [59, '0h 0m'],
    [5400, '1h 30m'],
    [36000 + 59, '10h 0m'],
  ])('formatHoursMinutes(%s) is "%s"', (value, text) => expect(formatHoursMinutes(value)).toBe(text))

  it.each([
    [0, '0h'],
    [1.5, '1h 30m'],
    [2, '2h'],
    [0.75, '45m'],
    [1.9999, '2h'],
  ])('the hours axis labels %s as "%s"', (value, text) => expect(hoursAxisLabel(value)).toBe(text))

  it('labels bars day/month and tooltips with the long date in the interface language', () => {
    expect([dayLabel('2026-03-09'), dayLabel('odd')]).toEqual(['09/03', 'odd'])
    expect(longDay('2026-03-09', 'en')).toBe('Monday, March 9, 2026')
    expect(longDay('2026-03-09', 'it')).toBe('lunedì 9 marzo 2026')
  })

  it('writes CSV with a header, quoting separators and defusing formulas', () => {
    expect(dailyCsv([{ day: '2026-03-09', seconds: 5400 }])).toBe('date,seconds,hours\r\n2026-03-09,5400,1.50\r\n')
    const rows = folderRows([{ id: 1, title: 'Acme, "West"' }, { id: 2, title: '=HYPERLINK("x")' }], new Map([[1, 3600], [2, 1800]]), [])
    expect(foldersCsv(rows).split('\r\n')).toEqual([
      'folder,seconds,hours,percent,total_tasks,completed_tasks',
      '"Acme, ""West""",3600,1.00,67,0,0',
      `"'=HYPERLINK(""x"")",1800,0.50,33,0,0`,
      '',
    ])
  })
})

describe('chart options', () => {
  const colors = themeColors(() => '', 'dark')

  it('take the theme custom properties, each empty one from the theme fallback', () => {
    const read = (name: string) => ({ '--accent-color': ' #123456 ' })[name] ?? ''
    expect(themeColors(read, 'light')).toEqual({ accent: '#123456', text: '#1f2937', textSecondary: '#4b5563', border: '#e2e8f0', background: '#ffffff' })
    expect(colors.accent).toBe('#4589ff')
    expect([withOpacity('#0f62fe', 0.15), withOpacity('#abc', 0.4), withOpacity('rgb(1,2,3)', 0.4)]).toEqual([
      'rgba(15, 98, 254, 0.15)',
      'rgba(170, 187, 204, 0.4)',
      'rgb(1,2,3)',
    ])
  })

  it('draw hours per day as bars with readable steps and the day in the tooltip', () => {
    const series = dailySeries(summary, periodDays('7days', today))
    const option = dailyBarOption(series, colors, 'Hours Worked', 'en')
    expect(option.xAxis.data).toEqual(['09/03', '10/03', '11/03', '12/03', '13/03', '14/03', '15/03'])
    expect(option.series[0].data.at(-1)).toBe(1.5)
    expect(option.series[0].barMaxWidth).toBe(30)
    expect(option.yAxis.interval).toBe(0.5)
    expect(option.yAxis.axisLabel.formatter(1.5)).toBe('1h 30m')
    const tip = option.tooltip.formatter([{ dataIndex: 6 }])
    expect(tip).toContain('Sunday, March 15, 2026')
    expect(tip).toContain('Hours Worked: <b>1h 30m</b>')
    expect([hourStep(0), hourStep(1.2), hourStep(9), hourStep(30)]).toEqual([0.25, 0.25, 2, 6])
  })

  it('draw folders as a ring with escaped names in the tooltip', () => {
    const rows = folderRows([{ id: 1, title: '<b>Acme</b>' }], new Map([[1, 5400]]), [])
    const option = folderRingOption(rows, colors, ['#111111'], 'Time Dedicated')
    expect(option.series[0].radius).toEqual(['50%', '75%'])
    expect(option.series[0].center).toEqual(['35%', '50%'])
    expect(option.series[0].data).toEqual([{ name: '<b>Acme</b>', value: 5400 }])
    expect(option.tooltip.formatter({ name: '<b>Acme</b>', value: 5400, percent: 66.67 })).toBe(
      '&lt;b&gt;Acme&lt;/b&gt;<br/>Time Dedicated: <b>1h 30m</b> (66.67%)',
    )
  })
})
