// What the two statistics charts draw, as chart options built from the figures and the theme's
// colours: hours per day as bars, time per folder as a ring.
import { dayLabel, formatHoursMinutes, hoursAxisLabel, longDay, type DailyPoint, type FolderRow } from './statistics'

export interface ChartColors {
  accent: string
  text: string
  textSecondary: string
  border: string
  background: string
}

type Theme = 'light' | 'dark'

const FALLBACKS: Record<Theme, ChartColors> = {
  dark: { accent: '#4589ff', text: '#f3f4f6', textSecondary: '#a0aec0', border: '#353535', background: '#1d1d1d' },
  light: { accent: '#0f62fe', text: '#1f2937', textSecondary: '#4b5563', border: '#e2e8f0', background: '#ffffff' },
}

/** Slice colours of the ring, distinct and readable on each theme's panels. */
export const RING_PALETTES: Record<Theme, string[]> = {
  light: ['#0f62fe', '#198038', '#8a3ffc', '#ee538b', '#1192e8', '#da1e28', '#009d9a', '#b28600', '#a56eff', '#002d9c'],
  dark: ['#4589ff', '#42be65', '#a56eff', '#ff7eb6', '#33b1ff', '#ff8389', '#08bdba', '#d2a106', '#be95ff', '#78a9ff'],
}

/** The theme's colours from its custom properties (`read` gives a property's value), each empty one from the fallbacks. */
export function themeColors(read: (property: string) => string, theme: Theme): ChartColors {
  const fallback = FALLBACKS[theme]
  const pick = (property: string, value: string) => read(property).trim() || value
  return {
    accent: pick('--accent-color', fallback.accent),
    text: pick('--text-primary', fallback.text),
    textSecondary: pick('--text-secondary', fallback.textSecondary),
    border: pick('--panel-border', fallback.border),
    background: pick('--panel-bg', fallback.background),
  }
}

/** `color` at the given opacity; a colour that is not hexadecimal is left as it is. */
export function withOpacity(color: string, opacity: number): string {
  let hex = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(color.trim())?.[1]
  if (!hex) return color
  if (hex.length === 3) hex = [...hex].map((digit) => digit + digit).join('')
  const [r, g, b] = [0, 2, 4].map((at) => parseInt(hex.slice(at, at + 2), 16))
  return `rgba(${r}, ${g}, ${b}, ${opacity})`
}

/** A step of the hours axis that reads well on a clock (15, 30 minutes, 1, 2, 4... hours), about five ticks up to `maxHours`. */
export function hourStep(maxHours: number): number {
  const steps = [0.25, 0.5, 1, 2, 3, 4, 6, 8, 12, 24]
  return steps.find((step) => maxHours / step <= 5) ?? Math.ceil(maxHours / 5 / 24) * 24
}

const escapeHtml = (text: string) =>
  text.replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c] ?? c)

const fade = (accent: string, bottom: number) => ({
  type: 'linear',
  x: 0,
  y: 0,
  x2: 0,
  y2: 1,
  colorStops: [
    { offset: 0, color: accent },
    { offset: 1, color: withOpacity(accent, bottom) },
  ],
})

function tooltipBase(colors: ChartColors) {
  return {
    backgroundColor: colors.background,
    borderColor: colors.border,
    textStyle: { color: colors.text, fontSize: 12 },
    confine: true,
  }
}

/** Hours per day: one bar per point, labelled day/month, in hours. */
export function dailyBarOption(series: readonly DailyPoint[], colors: ChartColors, hoursWorked: string, locale: string) {
  const step = hourStep(series.reduce((max, point) => Math.max(max, point.seconds / 3600), 0))
  return {
    animationDuration: 300,
    grid: { left: 8, right: 12, top: 16, bottom: 8, containLabel: true },
    tooltip: {
      ...tooltipBase(colors),
      trigger: 'axis',
      axisPointer: { type: 'shadow' },
      formatter: (params: { dataIndex: number }[]) => {
        const point = series[params[0]?.dataIndex ?? -1]
        if (!point) return ''
        const dot = `<span style="display:inline-block;width:8px;height:8px;border-radius:50%;margin-right:6px;background:${colors.accent}"></span>`
        return `${escapeHtml(longDay(point.day, locale))}<br/>${dot}${escapeHtml(hoursWorked)}: <b>${formatHoursMinutes(point.seconds)}</b>`
      },
    },
    xAxis: {
      type: 'category',
      data: series.map((point) => dayLabel(point.day)),
      axisLine: { lineStyle: { color: colors.border } },
      axisTick: { show: false },
      axisLabel: { color: colors.textSecondary },
    },
    yAxis: {
      type: 'value',
      interval: step,
      max: (extent: { max: number }) => Math.max(step, Math.ceil(extent.max / step) * step),
      axisLabel: { color: colors.textSecondary, formatter: hoursAxisLabel },
      splitLine: { lineStyle: { color: colors.border } },
    },
    series: [
      {
        type: 'bar',
        data: series.map((point) => point.seconds / 3600),
        barMaxWidth: 30,
        itemStyle: { borderRadius: [4, 4, 0, 0], color: fade(colors.accent, 0.15) },
        emphasis: { itemStyle: { color: fade(colors.accent, 0.4) } },
      },
    ],
  }
}

/** Time per folder: a ring with a slice per row and a vertical legend at the right. */
export function folderRingOption(rows: readonly FolderRow[], colors: ChartColors, palette: string[], timeDedicated: string) {
  return {
    animationDuration: 300,
    color: palette,
    tooltip: {
      ...tooltipBase(colors),
      trigger: 'item',
      formatter: (params: { name: string; value: number; percent: number }) =>
        `${escapeHtml(params.name)}<br/>${escapeHtml(timeDedicated)}: <b>${formatHoursMinutes(params.value)}</b> (${params.percent}%)`,
    },
    legend: {
      orient: 'vertical',
      right: 8,
      top: 'middle',
      icon: 'circle',
      type: 'scroll',
      textStyle: { color: colors.text },
      pageTextStyle: { color: colors.textSecondary },
    },
    series: [
      {
        type: 'pie',
        radius: ['50%', '75%'],
        center: ['35%', '50%'],
        label: { show: false },
        labelLine: { show: false },
        itemStyle: { borderColor: colors.background, borderWidth: 2 },
        data: rows.map((row) => ({ name: row.title, value: row.seconds })),
      },
    ],
  }
}
