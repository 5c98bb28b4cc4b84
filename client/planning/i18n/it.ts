// The planning area's own texts in Italian: the same keys as en.ts.
export default {
  stats_export: {
    daily_csv: 'Giorni in CSV',
    folders_csv: 'Cartelle in CSV',
    chart_png: 'Salva il grafico come PNG',
  },
  calendar_extra: {
    running: 'In corso',
    previous_month: 'Mese precedente',
    next_month: 'Mese successivo',
  },
}
