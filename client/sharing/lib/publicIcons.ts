// The icons that the public share page draws, by weight. Its start-up fetches no icon font: the
// build turns this list into sharing/views/publicIcons.css (scripts/iconMasks.ts). A test holds it
// to the icon classes that the page's files name.
export const PUBLIC_ICONS = {
  regular: [
    'arrow-right',
    'calendar-blank',
    'check-square',
    'circle',
    'cloud-arrow-up',
    'download-simple',
    'eye',
    'eye-slash',
    'file',
    'file-dashed',
    'file-doc',
    'file-image',
    'file-pdf',
    'file-xls',
    'file-zip',
    'folder',
    'folder-simple-star',
    'list-checks',
    'lock-simple',
    'moon',
    'note',
    'share-network',
    'sun',
    'timer',
    'upload-simple',
    'x',
  ],
  fill: ['check-circle', 'info', 'lock-key', 'share-network', 'warning', 'warning-circle'],
} as const
