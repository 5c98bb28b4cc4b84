// The planning area's own texts (core's catalogs hold the calendar's and the statistics' others).
export default {
  stats_export: {
    daily_csv: 'Days as CSV',
    folders_csv: 'Folders as CSV',
    chart_png: 'Save chart as PNG',
  },
  calendar_extra: {
    running: 'Running now',
    previous_month: 'Previous month',
    next_month: 'Next month',
  },
}
