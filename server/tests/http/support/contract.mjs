// Holds every answer of the API to what server/openapi.yaml says about it. Once installed, each
// fetch() that reaches /api/ is looked up by method, path template and status; an answer whose
// operation or status is not documented, or whose JSON body does not match the documented schema,
// makes the fetch() reject, so the test that received it fails.
//
// Answers carry only documented fields: an object in an answer may not have a property its schema
// does not name (unless the schema gives `additionalProperties`), so a field renamed in the server
// fails both as a missing required field and as an unknown one. OpenAPI 3.0 `nullable` becomes a
// JSON Schema type array; 3.1 type arrays pass through as they are.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { repoRoot } from '../../../../e2e/lib/server.mjs';

// The HTTP tests' npm packages are installed with e2e's lockfile (scripts/setup).
const require = createRequire(join(repoRoot, 'e2e', 'package.json'));
const Ajv2019 = require('ajv/dist/2019').default;
const addFormats = require('ajv-formats').default;
const YAML = require('yaml');

const COMPONENTS_ID = 'tarnel-components';
const METHODS = ['get', 'put', 'post', 'delete', 'patch', 'head', 'options'];

function localRef(ref) {
  const m = ref.match(/^#\/components\/schemas\/(.+)$/);
  if (!m) throw new Error(`unsupported $ref ${ref} in a schema`);
  return `${COMPONENTS_ID}#/$defs/${m[1]}`;
}

/**
 * An OpenAPI schema as JSON Schema 2019-09. `useSite` marks a place where a value stands on its
 * own (an answer, a property, an array item, one branch of oneOf/anyOf): there an object is closed
 * to undocumented properties. The branches of allOf are parts of one object, closed where it is used.
 */
function toJsonSchema(node, useSite) {
  if (Array.isArray(node)) return node.map((n) => toJsonSchema(n, useSite));
  if (node === null || typeof node !== 'object') return node;
  const out = {};
  for (const [key, value] of Object.entries(node)) {
    switch (key) {
      case '$ref': out.$ref = localRef(value); break;
      case 'nullable': break;
      case 'properties':
        out.properties = Object.fromEntries(Object.entries(value).map(([k, v]) => [k, toJsonSchema(v, true)]));
        break;
      case 'items': case 'additionalProperties': case 'not':
        out[key] = toJsonSchema(value, true);
        break;
      case 'oneOf': case 'anyOf':
        out[key] = value.map((v) => toJsonSchema(v, true));
        break;
      case 'allOf':
        out.allOf = value.map((v) => toJsonSchema(v, false));
        break;
      case 'example': case 'examples': case 'discriminator': case 'xml': case 'externalDocs': break;
      default:
        if (!key.startsWith('x-')) out[key] = value;
    }
  }
  const objectLike = out.$ref || out.properties || out.allOf || out.oneOf || out.anyOf || out.type === 'object';
  if (useSite && objectLike && out.additionalProperties === undefined && out.unevaluatedProperties === undefined) {
    out.unevaluatedProperties = false;
  }
  if (node.nullable !== true) return out;
  if (typeof out.type === 'string') {
    out.type = [out.type, 'null'];
    if (Array.isArray(out.enum) && !out.enum.includes(null)) out.enum = [...out.enum, null];
    return out;
  }
  return { anyOf: [{ type: 'null' }, out] };
}

function templateMatcher(template) {
  const segments = template.split('/');
  const pattern = segments.map((s) => (/^\{[^}]+\}$/.test(s) ? '[^/]+' : s.replace(/[.*+?^$()|[\]\\]/g, '\\$&'))).join('/');
  // Literal segments win over parameters: the template whose first parameter comes latest ranks first.
  const rank = segments.map((s) => (s.startsWith('{') ? '1' : '0')).join('');
  return { template, regex: new RegExp(`^${pattern}$`), rank };
}

/** The checker for one API document (parsed OpenAPI object). */
export function answerChecker(document) {
  const ajv = new Ajv2019({ allErrors: true, strict: false, validateFormats: true });
  addFormats(ajv);
  ajv.addFormat('binary', true);
  const schemas = document.components?.schemas ?? {};
  ajv.addSchema({ $id: COMPONENTS_ID, $defs: Object.fromEntries(Object.entries(schemas).map(([k, v]) => [k, toJsonSchema(v, false)])) });
  const templates = Object.keys(document.paths ?? {}).map(templateMatcher);
  const compiled = new Map();

  const resolveResponse = (response) => {
    let r = response;
    while (r?.$ref) {
      const m = r.$ref.match(/^#\/components\/responses\/(.+)$/);
      if (!m) throw new Error(`unsupported response $ref ${r.$ref}`);
      r = document.components?.responses?.[m[1]];
    }
    return r;
  };

  const operationFor = (method, path) => {
    const matches = templates.filter((t) => t.regex.test(path)).sort((a, b) => a.rank.localeCompare(b.rank));
    if (!matches.length) return { template: null, operation: null };
    const item = document.paths[matches[0].template];
    return { template: matches[0].template, operation: item[method.toLowerCase()] ?? null, methods: METHODS.filter((m) => item[m]) };
  };

  /**
   * What is wrong with one answer, or null when it keeps to the document. `body` is the parsed
   * JSON body, or undefined when the answer is not JSON.
   */
  function problem({ method, path, status, contentType = '', body }) {
    const isJson = /^application\/(.+\+)?json\b/.test(contentType);
    const { template, operation } = operationFor(method, path);
    const where = `${method} ${path} → ${status}`;
    if (!operation) {
      // Outside the document: the router's own answers for an unknown path (404) or a method the
      // path does not have (405), with the error body every error carries.
      const expected = template ? 405 : 404;
      if (status !== expected) return `${where}: no documented operation ${method} ${template ?? path}`;
      return isJson ? validate('#/components/schemas/Error', { $ref: '#/components/schemas/Error' }, body, where) : `${where}: the error answer is not JSON`;
    }
    const response = resolveResponse(operation.responses?.[String(status)] ?? operation.responses?.[`${String(status)[0]}XX`]);
    if (!response) return `${where}: status ${status} is not documented for ${method} ${template}`;
    const jsonContent = response.content?.['application/json'];
    if (!isJson) {
      if (jsonContent && contentType) return `${where}: answered ${contentType}, documented application/json`;
      return null;
    }
    if (!jsonContent) return `${where}: answered JSON, documented ${Object.keys(response.content ?? {}).join(', ') || 'no body'}`;
    return validate(`${method} ${template} ${status}`, jsonContent.schema, body, where);
  }

  function validate(key, schema, body, where) {
    let check = compiled.get(key);
    if (!check) {
      check = ajv.compile(toJsonSchema(schema ?? {}, true));
      compiled.set(key, check);
    }
    if (check(body)) return null;
    const errors = check.errors.slice(0, 12).map((e) => {
      const extra = e.params?.unevaluatedProperty ?? e.params?.missingProperty ?? e.params?.additionalProperty;
      return `  ${e.instancePath || '(answer)'} ${e.message}${extra ? ` (${extra})` : ''}`;
    });
    const shown = JSON.stringify(body);
    return `${where}: the answer does not match server/openapi.yaml\n${errors.join('\n')}\n  answer: ${shown.length > 1000 ? `${shown.slice(0, 1000)}…` : shown}`;
  }

  return { problem };
}

let installed = false;
let documentChecker;

function repositoryChecker() {
  documentChecker ??= answerChecker(YAML.parse(readFileSync(join(repoRoot, 'server', 'openapi.yaml'), 'utf8')));
  return documentChecker;
}

/**
 * Throws when an answer received without fetch() (a raw node:http exchange) departs from
 * server/openapi.yaml. `body` is the answer's decoded text; it is parsed when the answer says it
 * is JSON.
 */
export function checkAnswer({ method, path: target, status, contentType = '', body }) {
  const path = target.split('?')[0];
  if (!path.startsWith('/api/') || method === 'OPTIONS') return;
  let parsed;
  if (/^application\/(.+\+)?json\b/.test(contentType)) {
    try {
      parsed = JSON.parse(body);
    } catch {
      throw new Error(`${method} ${path} → ${status}: the JSON answer does not parse: ${String(body).slice(0, 200)}`);
    }
  }
  const found = repositoryChecker().problem({ method, path, status, contentType, body: parsed });
  if (found) throw new Error(found);
}

/** Checks every answer to an /api/ request made with the global fetch() from now on. */
export function installAnswerCheck() {
  if (installed) return;
  installed = true;
  const checker = repositoryChecker();
  const plainFetch = globalThis.fetch;
  globalThis.fetch = async function checkedFetch(input, init = {}) {
    const res = await plainFetch(input, init);
    const url = new URL(typeof input === 'string' || input instanceof URL ? input : input.url);
    if (!url.pathname.startsWith('/api/') && url.pathname !== '/api') return res;
    const method = (init.method ?? (input instanceof Request ? input.method : 'GET')).toUpperCase();
    if (method === 'OPTIONS') return res; // cross-origin preflights belong to the transport, not to an operation
    const contentType = method === 'HEAD' ? '' : res.headers.get('content-type') ?? '';
    let body;
    if (/^application\/(.+\+)?json\b/.test(contentType)) {
      const text = await res.clone().text();
      try {
        body = JSON.parse(text);
      } catch {
        throw new Error(`${method} ${url.pathname} → ${res.status}: the JSON answer does not parse: ${text.slice(0, 200)}`);
      }
    }
    const found = checker.problem({ method, path: url.pathname, status: res.status, contentType, body });
    if (found) throw new Error(found);
    return res;
  };
}
