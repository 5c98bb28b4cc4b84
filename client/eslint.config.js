import pluginVue from 'eslint-plugin-vue'
import tseslint from 'typescript-eslint'

// The client's areas (see README.md). Core is the shell; it never reaches into an area.
const AREAS = ['folders', 'tasks', 'documents', 'sharing', 'time', 'planning', 'recipes', 'admin']
const areaPattern = AREAS.join('|')

// A path of the backend's API written outside an api/ folder (module paths such as
// '@core/api/session' are imports, not requests).
const apiPath = '/\\/api\\//'
const moduleSource =
  ':not(ImportDeclaration > .source, ExportNamedDeclaration > .source, ExportAllDeclaration > .source, ImportExpression > .source)'
const apiPathMessage = 'API paths belong in an api/ folder: call an endpoint function.'
const noApiPaths = [
  { selector: `Literal[value=${apiPath}]${moduleSource}`, message: apiPathMessage },
  { selector: `TemplateElement[value.raw=${apiPath}]`, message: apiPathMessage },
]

export default tseslint.config(
  { ignores: ['dist/**', 'node_modules/**', 'core/api/schema.d.ts'] },
  ...tseslint.configs.recommended,
  ...pluginVue.configs['flat/recommended'],
  {
    files: ['**/*.vue'],
    languageOptions: { parserOptions: { parser: tseslint.parser } },
  },
  {
    rules: {
      'vue/multi-word-component-names': 'off',
      'vue/max-attributes-per-line': 'off',
      'vue/singleline-html-element-content-newline': 'off',
      'vue/html-self-closing': 'off',
      'vue/html-indent': 'off',
      'vue/html-closing-bracket-newline': 'off',
      'vue/multiline-html-element-content-newline': 'off',
      'vue/attributes-order': 'off',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_' }],
    },
  },
  // Layers and areas.
  {
    files: ['core/**/*.{ts,vue}'],
    rules: {
      '@typescript-eslint/no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              regex: `^(@(${areaPattern})|(\\.\\./)+(${areaPattern}))(/|$)`,
              message: 'Core imports no area: register with the shell (core/shell) instead.',
            },
          ],
        },
      ],
    },
  },
  {
    files: ['**/components/**/*.{ts,vue}', '**/views/**/*.{ts,vue}'],
    ignores: ['**/*.test.ts'],
    rules: {
      '@typescript-eslint/no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              regex: '(^@core/api|(^|/)api)(/|$)',
              allowTypeImports: true,
              message: 'Components and views call stores or composables, not the api/ modules.',
            },
          ],
        },
      ],
    },
  },
  {
    files: ['**/*.{ts,vue}'],
    ignores: ['**/api/**', '**/*.test.ts'],
    rules: {
      'no-restricted-syntax': ['error', ...noApiPaths],
      'vue/no-restricted-syntax': ['error', ...noApiPaths],
    },
  },
)
