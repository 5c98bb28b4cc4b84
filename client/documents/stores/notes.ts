// What the shell needs of notes before the notes view exists: the title of a note tab.
import { loadTitle } from '@core/api'
import { note } from '../api/notes'

/** The title of a note tab opened by its route. */
export const noteTitle = (id: number) => loadTitle(note(id), (answer) => answer?.title, 'note')
