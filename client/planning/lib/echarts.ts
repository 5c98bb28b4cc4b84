// ECharts with only what the statistics draw: the bar and pie (ring) charts, their grid, tooltip
// and legend, on the canvas renderer. Loaded on demand, in a chunk of its own.
import * as echarts from 'echarts/core'
import { BarChart, PieChart } from 'echarts/charts'
import { GridComponent, LegendComponent, TooltipComponent } from 'echarts/components'
import { CanvasRenderer } from 'echarts/renderers'

echarts.use([BarChart, PieChart, GridComponent, TooltipComponent, LegendComponent, CanvasRenderer])

export const init = echarts.init
export type ChartInstance = ReturnType<typeof echarts.init>
export type { EChartsCoreOption as ChartOption } from 'echarts/core'
