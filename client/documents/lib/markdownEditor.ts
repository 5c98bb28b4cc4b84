// The Markdown source editor of a note (loaded on demand: it is the heaviest part of the client).
import { basicSetup, EditorView } from 'codemirror'
import { markdown } from '@codemirror/lang-markdown'
import { EditorState } from '@codemirror/state'
import { HighlightStyle, syntaxHighlighting } from '@codemirror/language'
import { tags } from '@lezer/highlight'

// Markdown marks in the theme's colours, so links and markup read as well on the dark theme as
// on the light one (the editor's built-in colours are dark blues meant for a white page).
const noteHighlighting = syntaxHighlighting(
  HighlightStyle.define([
    { tag: tags.heading, fontWeight: 'bold', color: 'var(--text-primary)' },
    { tag: tags.emphasis, fontStyle: 'italic' },
    { tag: tags.strong, fontWeight: 'bold' },
    { tag: tags.strikethrough, textDecoration: 'line-through' },
    { tag: [tags.link, tags.url], color: 'var(--accent-color)', textDecoration: 'underline' },
    { tag: [tags.processingInstruction, tags.meta, tags.contentSeparator, tags.labelName], color: 'var(--text-secondary)' },
    { tag: tags.monospace, color: 'var(--success-color)' },
    { tag: [tags.quote, tags.comment], color: 'var(--text-secondary)', fontStyle: 'italic' },
  ]),
)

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
        noteHighlighting,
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
