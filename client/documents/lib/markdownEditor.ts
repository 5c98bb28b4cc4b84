// The Markdown source editor of a note (loaded on demand: it is the heaviest part of the client).
import { basicSetup, EditorView } from 'codemirror'
import { markdown } from '@codemirror/lang-markdown'
import { EditorState } from '@codemirror/state'

export interface MarkdownEditor {
  setText(text: string): void
  destroy(): void
}

/** An editor on `text` inside `parent`; every change hands the whole text to `onChange`. */
export function createMarkdownEditor(
  parent: HTMLElement,
  text: string,
  onChange: (text: string) => void,
  readOnly: boolean,
): MarkdownEditor {
  const view = new EditorView({
    parent,
    state: EditorState.create({
      doc: text,
      extensions: [
        basicSetup,
        markdown(),
        EditorView.lineWrapping,
        EditorState.readOnly.of(readOnly),
        EditorView.editable.of(!readOnly),
        EditorView.updateListener.of((update) => {
          if (update.docChanged) onChange(update.state.doc.toString())
        }),
      ],
    }),
  })
  return {
    setText(next) {
      if (view.state.doc.toString() === next) return
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: next } })
    },
    destroy: () => view.destroy(),
  }
}
