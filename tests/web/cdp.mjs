// Just enough of the DevTools protocol to drive Debian's chromium over
// --remote-debugging-pipe (requests on fd 3, answers on fd 4, each message
// ended by a NUL byte): no browser download, no npm package.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export class Browser {
  static async launch(chromium, { profileDir = null, width = 1280, height = 960, deviceScaleFactor = 1, beforeLoad = null } = {}) {
    const ownProfile = profileDir === null;
    const profile = ownProfile ? mkdtempSync(join(tmpdir(), 'fp-web-profile-')) : profileDir;
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--autoplay-policy=no-user-gesture-required', '--remote-debugging-pipe',
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    args.push('about:blank');
    const child = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let log = '';
    child.stderr.on('data', (d) => { log = (log + d).slice(-4000); });
    const browser = new Browser(child, profile, ownProfile, () => log);
    const { targetInfos } = await browser.send('Target.getTargets');
    const target = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await browser.send('Target.attachToTarget', {
      targetId: target.targetId, flatten: true,
    });
    browser.page = new Page(browser, sessionId);
    await browser.page.send('Page.enable');
    await browser.page.send('Runtime.enable');
    await browser.page.send('Performance.enable');
    // A script run in every document before its own (to take a browser
    // feature away, say).
    if (beforeLoad) await browser.page.send('Page.addScriptToEvaluateOnNewDocument', { source: beforeLoad });
    await browser.page.viewport(width, height, deviceScaleFactor);
    return browser;
  }

  constructor(child, profile, ownProfile, log) {
    this.child = child;
    this.profile = profile;
    this.ownProfile = ownProfile;
    this.log = log;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    child.on('exit', () => {
      for (const { reject } of this.pending.values()) reject(new Error('chromium ended\n' + log()));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiter) return;
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // Ends chromium at once, as a crash or a power cut would: nothing more is
  // written.
  async kill() {
    this.child.kill('SIGKILL');
    await this.exited;
    if (this.ownProfile) rmSync(this.profile, { recursive: true, force: true });
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), this.exited]);
    } catch (e) {
      // already gone
    }
    await Promise.race([this.exited, new Promise((r) => setTimeout(r, 5000))]);
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    if (this.ownProfile) rmSync(this.profile, { recursive: true, force: true });
  }
}

// Key names of the replay scripts, as the browser's keyboard gives them.
const kKeys = {
  Enter: { key: 'Enter', code: 'Enter', vk: 13, text: '\r' },
  Esc: { key: 'Escape', code: 'Escape', vk: 27 },
  Backspace: { key: 'Backspace', code: 'Backspace', vk: 8 },
  Tab: { key: 'Tab', code: 'Tab', vk: 9 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', vk: 38 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', vk: 40 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', vk: 37 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', vk: 39 },
  Home: { key: 'Home', code: 'Home', vk: 36 },
  End: { key: 'End', code: 'End', vk: 35 },
  PgUp: { key: 'PageUp', code: 'PageUp', vk: 33 },
  PgDn: { key: 'PageDown', code: 'PageDown', vk: 34 },
  F1: { key: 'F1', code: 'F1', vk: 112 },
  F5: { key: 'F5', code: 'F5', vk: 116 },
  F12: { key: 'F12', code: 'F12', vk: 123 },
};

function keyOf(name) {
  if (kKeys[name]) return kKeys[name];
  if ([...name].length !== 1) throw new Error(`no such key: ${name}`);
  const upper = name.toUpperCase();
  const code = /[A-Z]/.test(upper) ? `Key${upper}` : /[0-9]/.test(name) ? `Digit${name}`
    : name === ' ' ? 'Space' : '';
  return { key: name, code, vk: upper.charCodeAt(0), text: name };
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.errors = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.exceptionThrown') {
        this.errors.push(m.params.exceptionDetails.exception?.description ?? 'exception');
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  async waitFor(expression, timeoutMs, what) {
    const start = Date.now();
    for (;;) {
      if (await this.evaluate(`!!(${expression})`)) return Date.now() - start;
      if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what ?? expression}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  // The page's own size in CSS pixels and its device pixel ratio, whatever
  // window the headless browser makes.
  async viewport(width, height, deviceScaleFactor = 1) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: false });
    this.size = { width, height, deviceScaleFactor };
  }

  // A key by its replay name, or any KeyboardEvent.key with `code` and `vk`;
  // `modifiers` as the protocol counts them (1 Alt, 2 Ctrl, 4 Meta, 8 Shift),
  // and then no text.
  async key(name, modifiers = 0) {
    const k = typeof name === 'string' ? keyOf(name) : name;
    const base = { key: k.key, code: k.code, windowsVirtualKeyCode: k.vk, nativeVirtualKeyCode: k.vk, modifiers };
    const text = k.text && modifiers === 0 ? { text: k.text } : {};
    await this.send('Input.dispatchKeyEvent', { type: text.text ? 'keyDown' : 'rawKeyDown', ...base, ...text });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
  }

  async mouse(type, x, y, button = 'left') {
    await this.send('Input.dispatchMouseEvent', {
      type, x, y, button: type === 'mouseMoved' ? 'none' : button, clickCount: 1,
    });
  }
}
