// The program in the browser, driven through chromium: the same pictures as
// the headless host for the same keys, both inside the program and on the
// screen the user sees; settings that outlive the page; the order form in the
// print view; an idle page that costs next to nothing; the site working
// offline; a text file of the user's; and the faults of a page that cannot
// start or has no storage.
//
// node web_test.mjs --web SITE --replay FILE --data DIR --chromium FILE --work DIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';
import { gzipSync, inflateSync } from 'node:zlib';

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

// An 8-bit PNG as its channels: indexed (what the harness's snap writes, one
// colour index a pixel), RGB or RGBA (a screenshot of the page).
function readPng(path) {
  const png = Buffer.isBuffer(path) ? path : readFileSync(path);
  let offset = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 3: 1, 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('not an 8-bit PNG of a kind known here');
    }
    if (type === 'IDAT') idat.push(data);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, data: out };
}
const readIndexedPng = (path) => readPng(path).data;

// A fresh folder of the delivered files, as the web build preloads them.
function freshDataDir(name, extraFiles = {}) {
  const dir = join(options.work, name);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  for (const f of readdirSync(options.data, { withFileTypes: true })) {
    if (f.isFile() && f.name !== 'palvrd.ini') copyFileSync(join(options.data, f.name), join(dir, f.name));
  }
  for (const [file, text] of Object.entries(extraFiles)) writeFileSync(join(dir, file), text);
  return dir;
}

function scriptLines(steps) {
  return steps.map((s) => (s[0] === 'type' ? `type ${s[1]}` : s.join(' '))).join('\n');
}

// Runs `steps` on the headless host; the visual page at the end, once every
// wait of the program has passed, and what went to the printer.
function replay(name, steps, { extraFiles = {}, snaps = null } = {}) {
  const dir = freshDataDir(`replay-${name}`, extraFiles);
  const snap = join(options.work, `${name}.png`);
  const printed = join(options.work, `${name}.prn`);
  // `snaps`: [ms, file name] snapshots after the steps, in place of the one
  // taken once every wait has passed.
  const ending = snaps
    ? snaps.map(([ms, file]) => `wait ${ms}\nsnap ${join(options.work, file)}`).join('\n')
    : `wait 5000\nsnap ${snap}`;
  const script = `wait 500\n${scriptLines(steps)}\n${ending}\n`;
  const scriptPath = join(options.work, `${name}.rep`);
  writeFileSync(scriptPath, script);
  execFileSync(options.replay, ['--dir', dir, '--printer-out', printed, scriptPath], { stdio: 'pipe' });
  if (snaps) return { pages: snaps.map(([, file]) => readIndexedPng(join(options.work, file))) };
  return { page: readIndexedPng(snap), printed: readFileSync(printed) };
}

// ---- The page's side -------------------------------------------------------------------

// A static server of the site. `server.refuse` names files answered with a
// 404 and `server.drop` files whose connection is cut (a failed fetch);
// `server.hits` counts the requests.
function serve(root) {
  const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  };
  const server = createServer((request, response) => {
    ++server.hits;
    const pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const name = pathname.replace(/^.*\//, '') || 'index.html';
    if (server.drop.has(name)) {
      request.socket.destroy();
      return;
    }
    const path = join(root, pathname);
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    if (!path.startsWith(root) || !existsSync(file) || server.refuse.has(name)) {
      server.notFound.push(pathname);
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache',
    });
    response.end(readFileSync(file));
  });
  server.hits = 0;
  server.notFound = [];
  server.refuse = new Set();
  server.drop = new Set();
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
      const [x, y] = await pagePointOnScreen(page, Number(step[1]), Number(step[2]));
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

// ---- What the user sees ----------------------------------------------------------------

// Where the page puts the 640 x 350 picture in a canvas of `width` x
// `height` device pixels: the largest 4:3 rectangle, centred.
function layoutView(width, height) {
  let w, h;
  if (width * 3 > height * 4) {
    h = height;
    w = Math.floor((height * 4 + 1) / 3);
  } else {
    w = width;
    h = Math.floor((width * 3 + 2) / 4);
  }
  return { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), width: w, height: h };
}

// The canvas as laid out on the page, in CSS pixels.
const canvasBox = (page) => page.evaluate(`(() => {
  const r = document.getElementById('screen').getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height }; })()`);

// The CSS point of the centre of page pixel (px, py).
async function pagePointOnScreen(page, px, py) {
  const box = await canvasBox(page);
  const ratio = page.size.deviceScaleFactor;
  const view = layoutView(Math.round(box.width * ratio), Math.round(box.height * ratio));
  return [box.left + (view.x + (px + 0.5) * view.width / W) / ratio,
    box.top + (view.y + (py + 0.5) * view.height / H) / ratio];
}

// Compares a screenshot of the page with the headless host's page of colour
// indices, scaled as the page scales it: inside the picture each pixel has
// the colour of the page pixel under it or, near an edge, a blend of the
// colours around it (the smoothing rows); outside it the canvas is black.
// The canvas must fill the page above the bar. Returns '' or what is wrong.
function compareScreenshot(shot, expected, viewport, barHeight, skip) {
  const ratio = viewport.deviceScaleFactor;
  const canvasW = Math.round(viewport.width * ratio), canvasH = Math.round((viewport.height - barHeight) * ratio);
  if (shot.width !== Math.round(viewport.width * ratio) || shot.height !== Math.round(viewport.height * ratio)) {
    return `the screenshot is ${shot.width} x ${shot.height}`;
  }
  const view = layoutView(canvasW, canvasH);
  const palette = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
  const rgb = (i) => [palette[i] >> 16, (palette[i] >> 8) & 255, palette[i] & 255];
  const kTolerance = 24;
  let wrong = 0, total = 0, first = null;
  for (let y = 0; y < canvasH; ++y) {
    for (let x = 0; x < canvasW; ++x) {
      const at = (y * shot.width + x) * shot.channels;
      const got = [shot.data[at], shot.data[at + 1], shot.data[at + 2]];
      const inside = x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
      let ok;
      if (!inside) {
        ok = got.every((v) => v <= 8);
      } else {
        const u = (x - view.x + 0.5) * W / view.width, v = (y - view.y + 0.5) * H / view.height;
        const px = Math.min(W - 1, Math.floor(u)), py = Math.min(H - 1, Math.floor(v));
        if (skip(px, py)) continue;
        const want = rgb(expected[py * W + px]);
        ok = got.every((g, k) => Math.abs(g - want[k]) <= kTolerance);
        if (!ok) {
          // Near an edge the smoothing mixes the neighbours' colours.
          const lo = [255, 255, 255], hi = [0, 0, 0];
          for (let dy = -1; dy <= 1; ++dy) {
            for (let dx = -1; dx <= 1; ++dx) {
              const nx = Math.min(W - 1, Math.max(0, px + dx)), ny = Math.min(H - 1, Math.max(0, py + dy));
              const c = rgb(expected[ny * W + nx]);
              for (let k = 0; k < 3; ++k) { lo[k] = Math.min(lo[k], c[k]); hi[k] = Math.max(hi[k], c[k]); }
            }
          }
          ok = lo[0] !== hi[0] || lo[1] !== hi[1] || lo[2] !== hi[2]
            ? got.every((g, k) => g >= lo[k] - kTolerance && g <= hi[k] + kTolerance) : false;
        }
      }
      ++total;
      if (!ok) {
        ++wrong;
        if (first === null) first = `(${x}, ${y}) is ${got.join(',')}`;
      }
    }
  }
  // A few pixels of rounding at most; a picture out of place or missing is
  // wrong nearly everywhere.
  return wrong <= total * 0.001 ? '' : `${wrong} of ${total} device pixels differ, first ${first}`;
}

async function screenshot(page) {
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  return readPng(Buffer.from(data, 'base64'));
}

async function barHeight(page) {
  return page.evaluate('document.getElementById("bar").getBoundingClientRect().height');
}

// The screenshot of the page against the headless snap, the mouse cursor's
// cells aside.
async function screenMatches(page, expected) {
  const cursor = await probe.cursor(page);
  const skip = (x, y) => cursor.shown && x >= cursor.x - 1 && x < cursor.x + 12 && y >= cursor.y - 1 && y < cursor.y + 18;
  return compareScreenshot(await screenshot(page), expected, page.size, await barHeight(page), skip);
}

// CPU seconds of chromium's processes so far, by the browser's own count,
// and the page's main-thread task time.
async function cpuSeconds(browser, page) {
  const { processInfo } = await browser.send('SystemInfo.getProcessInfo');
  const renderer = processInfo.filter((p) => p.type === 'renderer').reduce((a, p) => a + p.cpuTime, 0);
  const all = processInfo.reduce((a, p) => a + p.cpuTime, 0);
  const { metrics } = await page.send('Performance.getMetrics');
  const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
  return { renderer, all, task: m.TaskDuration, at: Date.now() / 1000 };
}

async function measureCpu(browser, page, what, seconds) {
  const before = await cpuSeconds(browser, page);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const after = await cpuSeconds(browser, page);
  const span = after.at - before.at;
  const pct = (k) => (100 * (after[k] - before[k]) / span).toFixed(2);
  console.log(`measure ${what}: renderer ${pct('renderer')} %, all of chromium ${pct('all')} %, ` +
    `page tasks ${pct('task')} % of one core over ${seconds} s`);
  return (after.renderer - before.renderer) / span;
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
// Screenshots of these, at two sizes of the page with two device pixels to a
// CSS pixel: one page wider than 4:3 and one taller.
const kShotCases = ['main-screen', 'fingerspell-letter', 'dictionary'];
const kViewports = [{ width: 900, height: 640 }, { width: 500, height: 700 }];

// The user's own text, picked with the file button, then fingerspelled.
const kOwnText = { file: 'hi.txt', name: 'HI.TXT', text: 'Hi' };
const kChooseOwnText = [['key', 'Right', 4], ['key', 'Enter'], ['key', 'Backspace', 10],
  ['type', 'hi.txt'], ['key', 'Enter'], ['key', 'Left', 3], ['key', 'Down'], ['key', 'Enter']];

const kMainScreenTimeoutMs = 20000;
const server = await serve(options.web);
const origin = `http://127.0.0.1:${server.address().port}`;
const url = `${origin}/index.html`;
mkdirSync(options.work, { recursive: true });
const profile = join(options.work, 'profile');
rmSync(profile, { recursive: true, force: true });
mkdirSync(profile);

// The site: only what the page needs.
const siteFiles = readdirSync(options.web).sort();
const kSite = ['favicon.png', 'icon-192.png', 'icon-512.png', 'index.data', 'index.html', 'index.js',
  'index.wasm', 'manifest.webmanifest', 'sw.js'];
check(JSON.stringify(siteFiles) === JSON.stringify(kSite), `the site holds only the page's files: ${siteFiles.join(' ')}`);
let bytes = 0, gzipped = 0;
for (const f of siteFiles) {
  const data = readFileSync(join(options.web, f));
  bytes += data.length;
  gzipped += gzipSync(data, { level: 9 }).length;
}
console.log(`measure site size: ${bytes} bytes, ${gzipped} bytes gzipped (each file at level 9)`);
const manifest = JSON.parse(readFileSync(join(options.web, 'manifest.webmanifest'), 'utf8'));
const pngSize = (f) => { const d = readFileSync(join(options.web, f)); return `${d.readUInt32BE(16)}x${d.readUInt32BE(20)}`; };
check(manifest.name === 'Fingerpalaver' && manifest.short_name && manifest.display === 'standalone' &&
  manifest.theme_color === '#0000aa' && manifest.background_color === '#000000' &&
  manifest.icons.map((i) => `${i.sizes}=${pngSize(i.src)}`).join(' ') === '192x192=192x192 512x512=512x512',
'the manifest names the app, its icons of 192 and 512 pixels, standalone, in the palette\'s colours');

const expected = {};
for (const [name, steps] of Object.entries(kCases)) expected[name] = replay(name, steps);
const printSteps = [['key', 'Down', 3], ['key', 'Enter']];
const printedByReplay = replay('print-order-form', printSteps).printed;
const ownText = replay('own-text', kChooseOwnText, {
  extraFiles: { [kOwnText.name]: kOwnText.text }, snaps: [[500, 'own-text-h.png'], [1000, 'own-text-i.png']],
}).pages;

let browser = null;
try {
  // ---- The first visit ---------------------------------------------------------------
  browser = await Browser.launch(options.chromium, { profileDir: profile });
  let page = browser.page;
  const loadMs = await open(page, url);
  console.log(`measure page load to the main screen, first visit: ${loadMs} ms`);
  const icon = await page.evaluate(`fetch('favicon.png').then((r) => r.status + ' ' + r.headers.get('Content-Type'))`);
  check(icon === '200 image/png', `the page has a favicon (${icon})`);
  check(server.notFound.length === 0, `the page asks for nothing the site lacks ${server.notFound.join(' ')}`);

  // The File pull-down is open and polls once a tick: the page should idle.
  // (Measured once the browser has finished compiling the program.)
  await new Promise((r) => setTimeout(r, 5000));
  const busy = await measureCpu(browser, page, 'page CPU with a menu open', 10);
  check(busy < 0.25, 'a page with a menu open does not spin');

  // A mouse button held on the About box: the program watches the button.
  await drive(page, [['key', 'Enter']]);
  const [bx, by] = await pagePointOnScreen(page, 320, 150);
  await page.mouse('mouseMoved', bx, by);
  await page.mouse('mousePressed', bx, by);
  const held = await measureCpu(browser, page, 'page CPU with a mouse button held on a box', 10);
  await page.mouse('mouseReleased', bx, by);
  check(held < 0.5, 'a button held on a box does not spin');

  // The offline copy is in place once the worker is active.
  await page.evaluate(`navigator.serviceWorker.ready.then(() => { window.fpOffline = true; })`);
  await page.waitFor('window.fpOffline === true', 10000, 'the offline worker');
  const cached = await page.evaluate(`caches.keys().then(async (k) => {
    const c = await caches.open(k[0]);
    return k.length + ' ' + (await c.keys()).map((r) => r.url.replace(/^.*\\//, '') || '/').sort().join(' '); })`);
  check(cached === `1 / ${kSite.filter((f) => f !== 'sw.js').join(' ')}`,
    `the site is cached, one cache for the build (${cached})`);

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

  // What the user sees: screenshots at two sizes, two device pixels a CSS
  // pixel, against the headless snaps scaled as the page scales them.
  for (const viewport of kViewports) {
    await page.viewport(viewport.width, viewport.height, 2);
    for (const name of kShotCases) {
      await open(page);
      await drive(page, kCases[name]);
      const d = await screenMatches(page, expected[name].page);
      check(d === '', `${name} at ${viewport.width} x ${viewport.height}, ratio 2: the screen shows the headless snap ${d}`);
    }
  }
  // The comparison sees the two ways a page can fail its user while the
  // program runs well: the picture drawn at a third of its size, and a
  // hidden canvas leaving the page black.
  {
    await open(page);
    await drive(page, []);
    await page.evaluate(`(() => { const draw = Module.fpWeb.draw;
      Module.fpWeb.draw = (rgba, x, y, w, h, sx, sy) => draw(rgba, x, y, Math.round(w / 3), Math.round(h / 3), sx, sy);
      Module._fp_web_resize(document.getElementById('screen').width, document.getElementById('screen').height); })()`);
    await new Promise((r) => setTimeout(r, 500));
    check((await screenMatches(page, expected['main-screen'].page)) !== '', 'a picture drawn at a third of its size is caught');
    await open(page);
    await drive(page, []);
    await page.evaluate(`document.getElementById('screen').style.visibility = 'hidden'`);
    await new Promise((r) => setTimeout(r, 500));
    check((await screenMatches(page, expected['main-screen'].page)) !== '', 'a hidden canvas is caught');
  }
  await page.viewport(1280, 960, 1);

  // The browser's own keys reach it; the program's keys do not. Each key's
  // event is looked at after the page's handler has seen it: one the page
  // left alone goes on to the browser, and F5 or Ctrl+R may reload the page
  // then. (Ctrl+T and Ctrl+W never reach a page at all.)
  {
    const letter = (c) => ({ key: c, code: `Key${c.toUpperCase()}`, vk: c.toUpperCase().charCodeAt(0) });
    const keys = [['F5', 'F5', 0], ['F1', 'F1', 0], ['F12', 'F12', 0], ...[...'rlfp'].map((c) => [`Ctrl+${c}`, letter(c), 2]),
      ['Right', 'Right', 0], ['a', 'a', 0]];
    const keysSeen = async (ended) => {
      const seen = [];
      for (const [name, key, modifiers] of keys) {
        await page.evaluate(`if (!window.keyLog) window.addEventListener('keydown',
          (e) => window.keyLog.push(e.defaultPrevented ? 'kept' : 'browser')); window.keyLog = [];`);
        await page.key(key, modifiers);
        await new Promise((r) => setTimeout(r, 300));
        const log = await page.evaluate('window.keyLog');
        if (log === undefined) {
          seen.push(`${name}=reloaded`);
          await page.waitFor(kMainScreen, kMainScreenTimeoutMs, 'the main screen');
          if (ended) {
            await drive(page, [['key', 'Esc'], ['key', 'y']]);
            await page.waitFor('Module.fpWeb.ended !== null', 5000, 'the program to end');
          }
        } else {
          seen.push(`${name}=${log.join('+')}`);
        }
      }
      return seen;
    };
    const browsers = (seen) => seen.slice(0, 7).every((k) => /=(browser|reloaded)$/.test(k));
    await open(page);
    const before = await keysSeen(false);
    check(browsers(before) && before.slice(7).join(' ') === 'Right=kept a=kept',
      `keys go where they belong: ${before.join(' ')}`);
    await drive(page, [['key', 'Esc'], ['key', 'y']]);
    await page.waitFor('Module.fpWeb.ended !== null', 5000, 'the program to end');
    const note = await page.evaluate(
      'document.getElementById("ended").hidden ? "" : document.getElementById("ended").textContent');
    check(note === 'Fingerpalaver has ended — reload to start again', 'the page says the program ended');
    const after = await keysSeen(true);
    check(after.every((k) => /=(browser|reloaded)$/.test(k)), `after the end every key is the browser's: ${after.join(' ')}`);
    // A print preview or find bar the keys opened goes with the session.
    await browser.close();
    browser = await Browser.launch(options.chromium, { profileDir: profile });
    page = browser.page;
    await open(page, url);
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

  // A text file of the user's: too big a file is refused, a small one is
  // copied in under its name in upper case and can be fingerspelled.
  {
    await open(page);
    const big = join(options.work, 'big.txt');
    writeFileSync(big, 'A'.repeat(64 * 1024 + 1));
    const own = join(options.work, kOwnText.file);
    writeFileSync(own, kOwnText.text);
    const { root } = await page.send('DOM.getDocument');
    const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#pick-file' });
    await page.send('DOM.setFileInputFiles', { nodeId, files: [big] });
    await page.waitFor(`document.getElementById('status').textContent.includes('BIG.TXT')`, 5000, 'the refusal');
    const refusal = await page.evaluate(`document.getElementById('status').textContent`);
    check(/BIG\.TXT is not copied: .*64 KB/.test(refusal), `a file over 64 KB is refused: ${refusal}`);
    check(!(await page.evaluate(`FS.analyzePath('/save/BIG.TXT').exists`)), '... and not copied');
    await page.send('DOM.setFileInputFiles', { nodeId, files: [own] });
    await page.waitFor(`Module.fpWeb.lastAdded === '${kOwnText.name}'`, 5000, 'the file to be added');
    const added = await page.evaluate(`document.getElementById('status').textContent`);
    check(added.startsWith(`Added ${kOwnText.name}`), `the page says the file is added: ${added}`);
    // The bar is beside the picture, not over it.
    const bar = await page.evaluate(`document.getElementById('bar').getBoundingClientRect().top`);
    const box = await canvasBox(page);
    check(bar >= box.top + box.height - 0.5, 'the bar lies outside the picture');
    await drive(page, kChooseOwnText.slice(0, -1));
    await new Promise((r) => setTimeout(r, kStepGapMs));
    await page.key('Enter');
    const seen = [false, false];
    const start = Date.now();
    while (Date.now() - start < 4000 && !(seen[0] && seen[1])) {
      const visual = await probe.visualPage(page);
      ownText.forEach((p, i) => { if (differences(visual, p) === '') seen[i] = true; });
      await new Promise((r) => setTimeout(r, 50));
    }
    check(seen[0] && seen[1], `the added text is fingerspelled, H then I (${seen})`);
    // A file dropped on the page is added the same way.
    await page.evaluate(`(() => { const t = new DataTransfer();
      t.items.add(new File(['Dropped'], 'dropped.txt', { type: 'text/plain' }));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: t, bubbles: true, cancelable: true })); })()`);
    await page.waitFor(`Module.fpWeb.lastAdded === 'DROPPED.TXT'`, 5000, 'the dropped file');
    check(await page.evaluate(`new TextDecoder().decode(FS.readFile('/save/DROPPED.TXT')) === 'Dropped'`),
      'a dropped file is copied in under its name in upper case');
  }

  // Settings outlive the page. Each save reaches IndexedDB at once: it is
  // read there straight after the save, the browser is then killed rather
  // than closed, and the next session shows it. Where the dialog saves, the
  // page is reloaded first without leaving the program; until then the save
  // at File > Exit stands in, with the page's own write at the end taken
  // away.
  const savedBackColor = `new Promise((done) => { const open = indexedDB.open('/save');
    open.onerror = () => done(-1);
    open.onsuccess = () => { const get = open.result.transaction(['FILE_DATA'], 'readonly')
      .objectStore('FILE_DATA').get('/save/palvrd.ini');
      get.onsuccess = () => { const c = get.result && get.result.contents; open.result.close();
        done(c ? c[2] | (c[3] << 8) : -1); };
      get.onerror = () => done(-1); }; })`;
  await open(page);
  await drive(page, [['key', 'Right'], ['key', 'Enter'], ['type', 'b']]);
  const hand = await probe.visualPage(page);
  check(hand.includes(14), 'a letter is fingerspelled in yellow');
  await drive(page, [['key', 'Esc'], ['key', 'Right', 3], ['key', 'Down', 4], ['key', 'Enter'], ['type', '2']]);
  check((await probe.visualPage(page))[200 * W + 320] === 0, 'the background turns black');
  if ((await page.evaluate(savedBackColor)) === 0) {
    await open(page);
    check((await probe.canvas(page))[200 * W + 320] === 0, 'a reload without leaving the program keeps the background');
  } else {
    console.log('note: the option dialogs do not save yet: the save at File > Exit stands in');
    await page.evaluate('Module.fpWeb.end = () => new Promise(() => {})');
    await drive(page, [['key', 'Esc'], ['key', 'y']]);
  }
  let saved = -1;
  for (const start = Date.now(); Date.now() - start < 5000; await new Promise((r) => setTimeout(r, 100))) {
    if ((saved = await page.evaluate(savedBackColor)) === 0) break;
  }
  check(saved === 0, `the save is in IndexedDB at once (background ${saved})`);
  check(page.errors.length === 0, `no script errors ${page.errors.join('; ')}`);
  await browser.kill();

  // ---- The second visit: a new browser session on the same profile -------------------
  browser = await Browser.launch(options.chromium, { profileDir: profile });
  page = browser.page;
  await open(page, url);
  check((await probe.canvas(page))[200 * W + 320] === 0, 'a new browser session keeps the background');
  await open(page);
  check((await probe.canvas(page))[200 * W + 320] === 0, 'a reload keeps the background');
  check(await page.evaluate(`FS.analyzePath('/save/${kOwnText.name}').exists`), 'the added text file is kept');
  // The user's edit of a delivered text stays through the next load.
  await page.evaluate(`FS.writeFile('/save/PALVRD.TXT', 'My own words'); Module.fpWeb.makeDurable()`);
  await open(page);
  check(await page.evaluate(`new TextDecoder().decode(FS.readFile('/save/PALVRD.TXT')) === 'My own words'`),
    'a user\'s edited PALVRD.TXT is not replaced by the delivered one');

  // And without the network: the offline copy starts the program.
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', {
    offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
  });
  const hitsBefore = server.hits;
  const offlineMs = await open(page, url);
  console.log(`measure page load to the main screen, second visit offline: ${offlineMs} ms`);
  check(server.hits === hitsBefore, `offline, the main screen shows with no request to the server (${server.hits - hitsBefore})`);
  check(page.errors.length === 0, `no script errors ${page.errors.join('; ')}`);
  await browser.close();
  browser = null;

  // ---- A new build: used whole from the visit after the old page is gone ---------------
  {
    const next = join(options.work, 'next-site');
    rmSync(next, { recursive: true, force: true });
    mkdirSync(next);
    for (const f of readdirSync(options.web)) copyFileSync(join(options.web, f), join(next, f));
    // Build `name`: its page and its script say so, and its worker has a
    // version of its own.
    const stamp = (name) => {
      const html = readFileSync(join(options.web, 'index.html'), 'utf8');
      writeFileSync(join(next, 'index.html'), html.replace('<head>', `<head>\n<meta name="fp-build" content="${name}">`));
      writeFileSync(join(next, 'index.js'), `${readFileSync(join(options.web, 'index.js'), 'utf8')}\nwindow.fpBuild = '${name}';\n`);
      const worker = readFileSync(join(options.web, 'sw.js'), 'utf8');
      writeFileSync(join(next, 'sw.js'), worker.replace(/const kVersion = '([^']*)'/, `const kVersion = '$1-${name}'`));
    };
    const nextServer = await serve(next);
    const nextUrl = `http://127.0.0.1:${nextServer.address().port}/index.html`;
    const nextProfile = join(options.work, 'next-profile');
    rmSync(nextProfile, { recursive: true, force: true });
    mkdirSync(nextProfile);
    // One visit in a new session: which build the page and the script came
    // from, and the caches once the newest worker is installed.
    const visit = async () => {
      browser = await Browser.launch(options.chromium, { profileDir: nextProfile });
      page = browser.page;
      await open(page, nextUrl);
      await page.evaluate(`navigator.serviceWorker.ready.then(() => { window.fpOffline = true; })`);
      await page.waitFor('window.fpOffline === true', 10000, 'the offline worker');
      await page.evaluate(`navigator.serviceWorker.getRegistration().then((r) => r.update().then(() => new Promise((done) => {
        const settled = () => (r.installing ? setTimeout(settled, 50) : done()); settled(); })))`);
      const seen = await page.evaluate(`caches.keys().then((k) => [document.querySelector('meta[name=fp-build]').content,
        window.fpBuild, k.map((n) => n.replace(/^.*-/, '')).sort().join(' ')].join(' / '))`);
      await browser.close();
      browser = null;
      return seen;
    };
    stamp('A');
    const first = await visit();
    stamp('B');
    const second = await visit();
    const third = await visit();
    check(first === 'A / A / A', `a first visit caches its build: ${first}`);
    check(second === 'A / A / A B', `a visit while a new build installs runs the old one whole: ${second}`);
    check(third === 'B / B / B', `the next visit runs the new build whole and drops the old cache: ${third}`);
    nextServer.close();
  }

  // ---- A page that cannot start says what failed, within 5 s ----------------------------
  for (const [file, how] of [['index.data', 'refuse'], ['index.wasm', 'refuse'], ['index.js', 'refuse'],
    ['index.data', 'drop']]) {
    server[how].add(file);
    browser = await Browser.launch(options.chromium);
    page = browser.page;
    const start = Date.now();
    await page.send('Page.navigate', { url });
    let message = '';
    try {
      await page.waitFor(`document.getElementById('failed') && !document.getElementById('failed').hidden`, 5000, 'the message');
      message = await page.evaluate(`document.getElementById('failed').textContent`);
    } catch (error) {
      message = `none (${error.message})`;
    }
    const loading = await page.evaluate(`!document.getElementById('loading').hidden`);
    check(message.includes(`${file} did not load`) && !loading && Date.now() - start <= 5500,
      `${how === 'drop' ? 'a failed fetch of' : 'a missing'} ${file} is named on the page: ${message}`);
    await browser.close();
    browser = null;
    server[how].delete(file);
  }

  // ---- Without IndexedDB the program runs, and the page says what that means -------------
  browser = await Browser.launch(options.chromium, {
    beforeLoad: `Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });`,
  });
  page = browser.page;
  await open(page, url);
  await drive(page, [['key', 'Right'], ['key', 'Enter'], ['type', 'a']]);
  check(differences(await probe.visualPage(page), expected['fingerspell-letter'].page) === '',
    'without IndexedDB the program runs');
  const status = await page.evaluate(`document.getElementById('status').textContent`);
  check(status === 'Settings will not be kept: this browser gives the page no storage.',
    `... and the page says settings will not be kept: ${status}`);
  check(page.errors.length === 0, `no script errors ${page.errors.join('; ')}`);
} catch (error) {
  console.log(`FAIL ${error.stack}`);
  ++failures;
} finally {
  if (browser) await browser.close();
  server.close();
}
console.log(failures === 0 ? 'all web checks passed' : `${failures} web checks failed`);
process.exit(failures === 0 ? 0 : 1);
