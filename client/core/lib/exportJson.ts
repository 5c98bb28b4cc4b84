// Downloads a record as `{type}_{id}_export.json`, indented by two spaces.
import { saveText } from './saveFile'

export function exportItemJson(type: string, record: { id?: unknown } & object): void {
  saveText(JSON.stringify(record, null, 2), 'application/json', `${type}_${String(record.id)}_export.json`)
}
