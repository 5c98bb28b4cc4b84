// A small W3C WebDriver client over fetch, enough to drive the desktop host through WebKitWebDriver.

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecc';

export class WebDriverError extends Error {
  constructor(status, value) {
    super(`${value?.error ?? status}: ${value?.message ?? ''}`);
    this.code = value?.error;
  }
}

export class WebDriver {
  constructor(url, sessionId) {
    this.url = url;
    this.sessionId = sessionId;
  }

  static async request(url, method, path, body) {
    const res = await fetch(`${url}${path}`, {
      method,
      headers: body === undefined ? {} : { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json().catch(() => ({}));
    if (!res.ok) throw new WebDriverError(res.status, json.value);
    return json.value;
  }

  static async newSession(url, capabilities = {}) {
    const value = await WebDriver.request(url, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    return new WebDriver(url, value.sessionId);
  }

  cmd(method, path, body) {
    return WebDriver.request(this.url, method, `/session/${this.sessionId}${path}`, body);
  }

  execute(script, args = []) {
    return this.cmd('POST', '/execute/sync', { script, args });
  }

  executeAsync(script, args = []) {
    return this.cmd('POST', '/execute/async', { script, args });
  }

  async find(css) {
    const value = await this.cmd('POST', '/element', { using: 'css selector', value: css });
    return value[ELEMENT] ?? value.ELEMENT ?? Object.values(value)[0];
  }

  click(element) {
    return this.cmd('POST', `/element/${element}/click`, {});
  }

  clear(element) {
    return this.cmd('POST', `/element/${element}/clear`, {});
  }

  type(element, text) {
    return this.cmd('POST', `/element/${element}/value`, { text });
  }

  async screenshot() {
    return Buffer.from(await this.cmd('GET', '/screenshot'), 'base64');
  }

  async quit() {
    await this.cmd('DELETE', '').catch(() => {});
  }

  /** Polls `script` in the page until it returns a truthy value; returns that value. */
  async waitFor(script, { args = [], timeout = 30000, what = script } = {}) {
    const deadline = Date.now() + timeout;
    let last;
    for (;;) {
      try {
        const value = await this.execute(script, args);
        if (value) return value;
      } catch (error) {
        last = error;
      }
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
}
