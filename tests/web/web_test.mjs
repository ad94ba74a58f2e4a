// The program in the browser, driven through chromium: the same pictures as
// the headless host for the same keys, settings that outlive the page, the
// order form in the print view, and an idle page that costs next to nothing.
//
// node web_test.mjs --web DIR --replay FILE --data DIR --chromium FILE --work DIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';
import { inflateSync } from 'node:zlib';

import { Browser } from './cdp.mjs';

const options = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].slice(2)] = process.argv[i + 1];
for (const name of ['web', 'replay', 'data', 'chromium', 'work']) {
  if (!options[name]) throw new Error(`missing --${name}`);
}

const W = 640, H = 350;
const kStepGapMs = 300;    // between two inputs, so each meets the read it is for
const kSettleMs = 1000;    // the picture unchanged this long counts as settled
let failures = 0;

function check(ok, message) {
  if (ok) {
    console.log(`ok   ${message}`);
  } else {
    console.log(`FAIL ${message}`);
    ++failures;
  }
}

// ---- The replay harness's side ------------------------------------------------------

// An 8-bit indexed PNG (what the harness's snap writes) as colour indices.
function readIndexedPng(path) {
  const png = readFileSync(path);
  let offset = 8, width = 0, height = 0;
  const idat = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[9] !== 3 || data[12] !== 0) throw new Error(`${path}: not 8-bit indexed`);
    }
    if (type === 'IDAT') idat.push(data);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const out = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const line = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; ++x) {
      const a = x > 0 ? out[y * width + x - 1] : 0;
      const b = y > 0 ? out[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? out[(y - 1) * width + x - 1] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * width + x] = v & 255;
    }
  }
  return out;
}

// A fresh folder of the delivered files, as the web build preloads them.
function freshDataDir(name) {
  const dir = join(options.work, name);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  for (const f of readdirSync(options.data, { withFileTypes: true })) {
    if (f.isFile() && f.name !== 'palvrd.ini') copyFileSync(join(options.data, f.name), join(dir, f.name));
  }
  return dir;
}

function scriptLines(steps) {
  return steps.map((s) => (s[0] === 'type' ? `type ${s[1]}` : s.join(' '))).join('\n');
}

// Runs `steps` on the headless host; the visual page at the end, once every
// wait of the program has passed, and what went to the printer.
function replay(name, steps) {
  const dir = freshDataDir(`replay-${name}`);
  const snap = join(options.work, `${name}.png`);
  const printed = join(options.work, `${name}.prn`);
  const script = `wait 500\n${scriptLines(steps)}\nwait 5000\nsnap ${snap}\n`;
  const scriptPath = join(options.work, `${name}.rep`);
  writeFileSync(scriptPath, script);
  execFileSync(options.replay, ['--dir', dir, '--printer-out', printed, scriptPath], { stdio: 'pipe' });
  return { page: readIndexedPng(snap), printed: readFileSync(printed) };
}

// ---- The page's side -------------------------------------------------------------------

function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = createServer((request, response) => {
    const path = join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!path.startsWith(root) || !existsSync(path)) {
      response.writeHead(404).end();
      return;
    }
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const kBase64 = (expr) => `(() => { const a = ${expr}; let s = '';
  for (let i = 0; i < a.length; i += 8192) s += String.fromCharCode.apply(null, a.subarray(i, i + 8192));
  return btoa(s); })()`;

const probe = {
  async visualPage(page) {
    return new Uint8Array(Buffer.from(await page.evaluate(kBase64('Module.fpWeb.probe.visualPage()')), 'base64'));
  },
  async canvas(page) {
    return new Uint8Array(Buffer.from(await page.evaluate(kBase64('Module.fpWeb.probe.canvasIndices()')), 'base64'));
  },
  cursor: (page) => page.evaluate('Module.fpWeb.probe.cursor()'),
};

// The main screen is up on the canvas: the blue title bar, "File" selected.
const kMainScreen = `Module.calledRun && Module.fpWeb.probe && (() => {
  const c = Module.fpWeb.probe.canvasIndices(); return c[10 * 640 + 320] === 1 && c[23 * 640 + 7] === 0; })()`;

async function open(page, url) {
  const start = Date.now();
  if (url) await page.send('Page.navigate', { url });
  else await page.send('Page.reload', { ignoreCache: false });
  await page.waitFor('document.readyState !== "loading"', 10000);
  await page.waitFor(kMainScreen, 20000, 'the main screen');
  return Date.now() - start;
}

// Types the steps with room between them, then waits until the picture
// stands still.
async function drive(page, steps) {
  for (const step of steps) {
    await new Promise((r) => setTimeout(r, kStepGapMs));
    if (step[0] === 'key') {
      for (let n = 0; n < (step[2] ?? 1); ++n) {
        if (n > 0) await new Promise((r) => setTimeout(r, kStepGapMs));
        await page.key(step[1]);
      }
    } else if (step[0] === 'type') {
      for (const [n, c] of [...step[1]].entries()) {
        if (n > 0) await new Promise((r) => setTimeout(r, kStepGapMs));
        await page.key(c);
      }
    } else if (step[0] === 'wait') {
      await new Promise((r) => setTimeout(r, Number(step[1])));
    } else if (step[0] === 'click') {
      // The page fills the 1280 x 960 window: two output pixels a page
      // column, 960 / 350 a page row.
      const x = (Number(step[1]) + 0.5) * 2, y = (Number(step[2]) + 0.5) * 960 / 350;
      await page.mouse('mouseMoved', x, y);
      await page.mouse('mousePressed', x, y);
      await page.mouse('mouseReleased', x, y);
    }
  }
  let last = '', since = Date.now();
  const start = Date.now();
  while (Date.now() - since < kSettleMs) {
    await new Promise((r) => setTimeout(r, 100));
    const now = Buffer.from(await probe.visualPage(page)).toString('base64');
    if (now !== last) { last = now; since = Date.now(); }
    if (Date.now() - start > 20000) throw new Error('the picture never settled');
  }
}

function differences(a, b, skip = () => false) {
  let count = 0, first = null;
  for (let i = 0; i < W * H; ++i) {
    if (a[i] === b[i] || skip(i % W, Math.floor(i / W))) continue;
    if (first === null) first = `(${i % W}, ${Math.floor(i / W)}): ${a[i]} vs ${b[i]}`;
    ++count;
  }
  return count === 0 ? '' : `${count} pixels differ, first at ${first}`;
}

// ---- The cases -----------------------------------------------------------------------

// Each starts from a freshly started program with the default settings.
const kCases = {
  'main-screen': [],
  'fingerspell-letter': [['key', 'Right'], ['key', 'Enter'], ['type', 'a']],
  'dictionary': [['key', 'Right', 3], ['key', 'Enter'], ['key', 'Down', 2]],
  'back-color': [['key', 'Right', 4], ['key', 'Down', 4], ['key', 'Enter'], ['type', '2']],
  'help-viewer': [['key', 'Left'], ['key', 'Enter'], ['key', 'PgDn']],
  'exit-prompt-by-mouse': [['click', 500, 30], ['click', 40, 30], ['key', 'Up']],
};

const server = await serve(options.web);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
mkdirSync(options.work, { recursive: true });
const profile = join(options.work, 'profile');
rmSync(profile, { recursive: true, force: true });
mkdirSync(profile);

const expected = {};
for (const [name, steps] of Object.entries(kCases)) expected[name] = replay(name, steps);
const printSteps = [['key', 'Down', 3], ['key', 'Enter']];
const printedByReplay = replay('print-order-form', printSteps).printed;

let browser = await Browser.launch(options.chromium, { profileDir: profile });
try {
  let page = browser.page;
  const loadMs = await open(page, url);
  console.log(`measure page load to the main screen: ${loadMs} ms`);

  // The File pull-down is open and polls once a tick: the page should idle.
  const metric = async () => {
    const { metrics } = await page.send('Performance.getMetrics');
    const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
    return m;
  };
  const before = await metric();
  await new Promise((r) => setTimeout(r, 10000));
  const after = await metric();
  const busy = (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
  console.log(`measure page CPU with a menu open: ${(100 * busy).toFixed(2)} % of one core over 10 s`);
  check(busy < 0.25, 'a page with a menu open does not spin');

  for (const [name, steps] of Object.entries(kCases)) {
    await open(page);
    await drive(page, steps);
    const visual = await probe.visualPage(page);
    const canvas = await probe.canvas(page);
    const cursor = await probe.cursor(page);
    const underCursor = (x, y) =>
      cursor.shown && x >= cursor.x && x < cursor.x + 11 && y >= cursor.y && y < cursor.y + 17;
    const d1 = differences(visual, expected[name].page);
    check(d1 === '', `${name}: the visual page is the headless host's snap ${d1}`);
    const d2 = differences(canvas, expected[name].page, underCursor);
    check(d2 === '', `${name}: the canvas shows it, the cursor aside ${d2}`);
  }

  // The order form goes to the print view, byte for byte as the headless
  // host's printer got it (without the printer's carriage returns).
  await open(page);
  await page.evaluate('window.print = () => { window.printCalls = (window.printCalls || 0) + 1; }');
  await drive(page, printSteps);
  await page.waitFor('window.printCalls === 1', 5000, 'the print dialog');
  const printView = await page.evaluate('document.getElementById("print-view").textContent');
  const wanted = printedByReplay.toString('latin1').replace(/[\r\f]/g, '');
  check(wanted.length > 0 && printView === wanted, 'the order form fills the print view');

  // Fingerspell a letter, pick the black background, leave the program.
  await open(page);
  await drive(page, [['key', 'Right'], ['key', 'Enter'], ['type', 'b']]);
  const hand = await probe.visualPage(page);
  check(hand.includes(14), 'a letter is fingerspelled in yellow');
  await drive(page, [['key', 'Esc'], ['key', 'Right', 3], ['key', 'Down', 4], ['key', 'Enter'], ['type', '2']]);
  check((await probe.visualPage(page))[200 * W + 320] === 0, 'the background turns black');
  await drive(page, [['key', 'Esc'], ['key', 'y']]);
  await page.waitFor('Module.fpWeb.ended !== null', 5000, 'the program to end');
  const note = await page.evaluate(
    'document.getElementById("ended").hidden ? "" : document.getElementById("ended").textContent');
  check(note === 'Fingerpalaver has ended — reload to start again', 'the page says the program ended');
  check(page.errors.length === 0, `no script errors ${page.errors.join('; ')}`);
  await browser.close();

  // A new browser session on the same profile, then a reload: still black.
  browser = await Browser.launch(options.chromium, { profileDir: profile });
  page = browser.page;
  await open(page, url);
  check((await probe.canvas(page))[200 * W + 320] === 0, 'a new browser session keeps the background');
  await open(page);
  check((await probe.canvas(page))[200 * W + 320] === 0, 'a reload keeps the background');
  check(page.errors.length === 0, `no script errors ${page.errors.join('; ')}`);
} catch (error) {
  console.log(`FAIL ${error.stack}`);
  ++failures;
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? 'all web checks passed' : `${failures} web checks failed`);
process.exit(failures === 0 ? 0 : 1);
