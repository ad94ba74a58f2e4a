// The page's side of the web host (kit/web/web_host.cpp): the canvas, keys
// and mouse, the waits the program sleeps in, the bell, the print view, and
// the program's folder in IndexedDB. Run by emcc ahead of the program's code.

Module.fpWeb = (function () {
  const kPageWidth = 640;
  const kPageHeight = 350;
  // The EGA palette (0xRRGGBB) and code page 437's upper half (Unicode code
  // points of 128..255) are the program's own tables, read from it at start.
  let egaPalette = null;
  let cp437High = null;
  const kSaveDir = '/save';
  const kBellHz = 800;
  const kBellMs = 120;
  // A text file to fingerspell, dropped or picked: up to 64 KB, and a name
  // that Options > Textfile can take.
  const kMaxTextBytes = 64 * 1024;
  const kMaxNameLength = 24;
  // A save waits this long for IndexedDB at most.
  const kDurableWaitMs = 3000;

  // BIOS scan codes of the keys without text that the program reads, by
  // KeyboardEvent.key. It reads no function key: those stay the browser's.
  const kExtended = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
  };
  const kControl = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  // The keypad by position, whatever the desktop's Num Lock: the kit keeps
  // its own, as the program sets it.
  const kKeypad = {
    Numpad0: '0', Numpad1: '1', Numpad2: '2', Numpad3: '3', Numpad4: '4', Numpad5: '5',
    Numpad6: '6', Numpad7: '7', Numpad8: '8', Numpad9: '9', NumpadDecimal: '.',
  };

  let display = null;   // the canvas on the page, at the device's pixels
  let page = null;      // 640 x 350, one pixel a page pixel
  let prescaled = null; // whole-factor nearest-neighbour enlargement of `page`
  let pageImage = null;
  let framePending = false;
  let waker = null;     // ends the current wait early on input
  let audio = null;
  let printed = null;
  let syncing = null;
  let syncAgain = false;
  let persistent = false;  // the program's folder is kept in IndexedDB

  function element(id) { return document.getElementById(id); }

  function cp437FromCodePoint(cp) {
    if (cp >= 32 && cp <= 126) return cp;
    const i = cp437High.indexOf(cp);
    return i < 0 ? -1 : 128 + i;
  }

  function textFromCp437(bytes) {
    let text = '';
    for (const b of bytes) {
      if (b === 13 || b === 12) continue; // the line ends and page feeds of a printer
      text += String.fromCodePoint(b < 128 ? b : cp437High[b - 128]);
    }
    return text;
  }

  function inputArrived() {
    if (waker) waker();
  }

  // ---- Keys -------------------------------------------------------------------

  // Only the keys the program reads are kept from the browser. Ctrl, Alt and
  // Meta combinations (but Alt+Enter, the full screen), the function keys,
  // and every key once the program has ended are the browser's: F5, Ctrl+R,
  // Ctrl+W and the rest work as on any page.
  function keyDown(event) {
    if (!Module.calledRun || Module.fpWeb.ended) return;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const ctrl = event.ctrlKey && !altGraph, alt = event.altKey && !altGraph;
    if (event.key === 'Enter' && alt && !ctrl && !event.metaKey) {
      toggleFullscreen();
    } else if (ctrl || alt || event.metaKey) {
      return;
    } else if (event.code in kKeypad) {
      Module._fp_web_keypad(kKeypad[event.code].charCodeAt(0));
    } else if (event.key in kControl) {
      Module._fp_web_key(kControl[event.key], 0);
    } else if (event.key in kExtended) {
      Module._fp_web_key(0, kExtended[event.key]);
    } else if ([...event.key].length === 1) {
      const c = cp437FromCodePoint(event.key.codePointAt(0));
      if (c < 0) return;
      Module._fp_web_key(c, 0);
    } else {
      return;
    }
    event.preventDefault();
    startAudio();
    inputArrived();
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (display) display.requestFullscreen().catch(() => {});
  }

  // ---- Mouse ------------------------------------------------------------------

  function toOutput(event) {
    const r = display.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return null;
    return [
      Math.floor((event.clientX - r.left) * display.width / r.width),
      Math.floor((event.clientY - r.top) * display.height / r.height),
    ];
  }

  function mouseMove(event) {
    if (!Module.calledRun) return;
    const p = toOutput(event);
    if (p) Module._fp_web_mouse_move(p[0], p[1]);
  }

  function mouseButton(event, down) {
    if (!Module.calledRun) return;
    const button = event.button === 0 ? 1 : event.button === 2 ? 2 : 0;
    if (button === 0) return;
    event.preventDefault();
    mouseMove(event);
    Module._fp_web_mouse_button(button, down ? 1 : 0);
    if (down) startAudio();
    inputArrived();
  }

  // ---- The picture --------------------------------------------------------------

  function fitDisplay() {
    if (!display) return;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(display.clientWidth * ratio));
    const height = Math.max(1, Math.round(display.clientHeight * ratio));
    if (display.width !== width || display.height !== height) {
      display.width = width;
      display.height = height;
    }
    if (Module.calledRun) Module._fp_web_resize(width, height);
  }

  function requestFrame() {
    if (framePending) return;
    framePending = true;
    requestAnimationFrame(() => {
      framePending = false;
      Module._fp_web_present();
    });
  }

  function draw(rgba, x, y, width, height, scaleX, scaleY) {
    pageImage.data.set(HEAPU8.subarray(rgba, rgba + kPageWidth * kPageHeight * 4));
    page.getContext('2d').putImageData(pageImage, 0, 0);
    // Whole-factor nearest-neighbour first keeps every stroke the same
    // width; the smooth step to the display's size then only softens edges.
    const w = kPageWidth * scaleX, h = kPageHeight * scaleY;
    if (prescaled.width !== w || prescaled.height !== h) {
      prescaled.width = w;
      prescaled.height = h;
    }
    const p = prescaled.getContext('2d');
    p.imageSmoothingEnabled = false;
    p.drawImage(page, 0, 0, w, h);
    const d = display.getContext('2d', { alpha: false });
    d.fillStyle = '#000';
    d.fillRect(0, 0, display.width, display.height);
    d.imageSmoothingEnabled = true;
    d.imageSmoothingQuality = 'high';
    d.drawImage(prescaled, x, y, width, height);
  }

  function showScreen(shown) {
    if (display) display.hidden = !shown;
    element('bar').hidden = !shown;
    if (shown) fitDisplay();
  }

  // ---- Waits ------------------------------------------------------------------

  // Resolves after `ms` (never when below 0) or, with `untilInput`, at the
  // next key or button.
  function wait(ms, untilInput) {
    return new Promise((resolve) => {
      let timer = null;
      const done = () => {
        if (timer !== null) clearTimeout(timer);
        waker = null;
        resolve();
      };
      if (ms >= 0) timer = setTimeout(done, ms);
      waker = untilInput ? done : null;
    });
  }

  // One turn of the browser's event loop, without the clamped delay of a
  // zero timeout.
  const channel = new MessageChannel();
  const turns = [];
  channel.port1.onmessage = () => { const resolve = turns.shift(); if (resolve) resolve(); };
  function yieldToBrowser() {
    return new Promise((resolve) => { turns.push(resolve); channel.port2.postMessage(0); });
  }

  // ---- Bell ---------------------------------------------------------------------

  // Browsers let sound start only after the user did something on the page.
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      try { audio = new Context(); } catch (e) { return; }
    }
    if (audio.state === 'suspended') audio.resume().catch(() => {});
  }

  function bell() {
    startAudio();
    if (!audio) return;
    const start = audio.currentTime;
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = kBellHz;
    gain.gain.value = 0.08;
    tone.connect(gain).connect(audio.destination);
    tone.start(start);
    tone.stop(start + kBellMs / 1000);
  }

  // ---- Printer ------------------------------------------------------------------

  function printerOpen() { printed = []; }

  function printerWrite(bytes, count) {
    if (!printed) printed = [];
    for (let i = 0; i < count; ++i) printed.push(HEAPU8[bytes + i]);
  }

  function printerClose() {
    if (!printed) return;
    const text = textFromCp437(printed);
    printed = null;
    const view = element('print-view');
    view.textContent = text;
    Module.fpWeb.lastPrint = text;
    // After the program's next frame, so the page behind the dialog is current.
    setTimeout(() => window.print(), 0);
  }

  // ---- Messages and the end -------------------------------------------------------

  function print(text) {
    const out = element('output');
    out.hidden = false;
    out.textContent += text + '\n';
  }

  function fatal(message) {
    const out = element('output');
    out.hidden = false;
    out.classList.add('fatal');
    if (!out.textContent.includes(message.trim())) out.textContent += message;
  }

  // Writes the folder to IndexedDB; a save while one runs makes one more.
  function syncSaveDir() {
    if (!persistent) return Promise.resolve();
    if (syncing) {
      syncAgain = true;
      return syncing;
    }
    syncing = new Promise((resolve) => {
      try {
        FS.syncfs(false, (error) => {
          if (error) console.warn('Fingerpalaver: saving to IndexedDB failed', error);
          resolve();
        });
      } catch (error) {
        console.warn('Fingerpalaver: saving to IndexedDB failed', error);
        resolve();
      }
    }).then(() => {
      syncing = null;
      if (syncAgain) {
        syncAgain = false;
        return syncSaveDir();
      }
    });
    return syncing;
  }

  // kit::makeFilesDurable: the folder is in IndexedDB when this resolves, or
  // the wait has given up.
  function makeDurable() {
    return Promise.race([
      syncSaveDir(),
      new Promise((resolve) => setTimeout(resolve, kDurableWaitMs)),
    ]);
  }

  async function end(status) {
    await syncSaveDir();
    if (display) display.hidden = true;
    // Whatever the program printed last is why it ended: show it with the note.
    const out = element('output');
    if (out.textContent.trim() !== '') out.classList.add('ended');
    const note = element('ended');
    note.hidden = false;
    Module.fpWeb.ended = { status: status };
  }

  // ---- Start ----------------------------------------------------------------------

  function noStorage(why) {
    persistent = false;
    console.warn('Fingerpalaver: no IndexedDB', why);
    say('Settings will not be kept: this browser gives the page no storage.', 'refused', true);
  }

  function preRun() {
    // The program's folder lives in IndexedDB: filled from it before main.
    FS.mkdir(kSaveDir);
    // Without IndexedDB (some private windows) the program still runs; its
    // settings then last as long as the page, and the page says so.
    let db = null;
    try { db = window.indexedDB; } catch (error) { db = null; }
    if (!db) { noStorage('not offered'); return; }
    persistent = true;
    FS.mount(IDBFS, {}, kSaveDir);
    addRunDependency('fp-save-dir');
    try {
      FS.syncfs(true, (error) => {
        if (error) noStorage(error);
        removeRunDependency('fp-save-dir');
      });
    } catch (error) {
      noStorage(error);
      removeRunDependency('fp-save-dir');
    }
  }

  // ---- The bar beside the picture: a text file of the user's ------------------------

  // One line beside the picture; a lasting one (no storage) comes back after
  // the others.
  let lastingNote = null;
  function say(text, kind, lasting) {
    if (lasting) lastingNote = { text, kind };
    const status = element('status');
    if (!status) return;
    status.textContent = text;
    status.className = kind || '';
    status.title = text;
  }

  // The bytes of a file as the program reads text: code page 437. UTF-8
  // (or plain ASCII) is turned into it, characters it lacks becoming '?';
  // anything else is taken byte for byte, as a DOS editor wrote it.
  function cp437Bytes(bytes) {
    let text;
    try {
      text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (error) {
      return bytes;
    }
    const out = [];
    for (const ch of text) {
      const cp = ch.codePointAt(0);
      if (cp === 0xfeff) continue;  // a byte-order mark
      if (cp < 128) out.push(cp);
      else {
        const c = cp437FromCodePoint(cp);
        out.push(c < 0 ? 63 : c);
      }
    }
    return new Uint8Array(out);
  }

  // Copies a text file of the user's into the program's folder under its
  // name in upper case, so that Options > Textfile can name it.
  async function addTextFile(file) {
    const name = String(file.name).replace(/^.*[\\/]/, '').toUpperCase();
    if (!Module.calledRun || Module.fpWeb.ended) return;
    if (file.size > kMaxTextBytes) {
      say(`${name} is not copied: it is ${Math.ceil(file.size / 1024)} KB, and a text file may have 64 KB at most.`, 'refused');
      return;
    }
    if (name.length === 0 || name.length > kMaxNameLength || /[^\x20-\x7a]/.test(name)) {
      say(`${name} is not copied: Options > Textfile takes a name of up to 24 letters, digits, spaces and signs.`, 'refused');
      return;
    }
    if (name === 'PALVRD.INI') {
      say(`${name} is not copied: that name is the settings file's.`, 'refused');
      return;
    }
    const raw = new Uint8Array(await file.arrayBuffer());
    if (raw.includes(0)) {
      say(`${name} is not copied: it is not a plain-text file.`, 'refused');
      return;
    }
    const path = kSaveDir + '/' + name;
    let replaced = false;
    try { FS.stat(path); replaced = true; } catch (error) { replaced = false; }
    try {
      FS.writeFile(path, cp437Bytes(raw));
    } catch (error) {
      say(`${name} could not be copied (${error}).`, 'refused');
      return;
    }
    await syncSaveDir();
    say(`${replaced ? 'Replaced' : 'Added'} ${name}: choose it in Options > Textfile to fingerspell it.`);
    Module.fpWeb.lastAdded = name;
  }

  function dropping(event) {
    if (!event.dataTransfer || ![...event.dataTransfer.types].includes('Files')) return;
    event.preventDefault();
    document.body.classList.add('dropping');
  }

  function dropped(event) {
    document.body.classList.remove('dropping');
    if (!event.dataTransfer || event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    addTextFile(event.dataTransfer.files[0]);
  }

  // An error in a script after the start: said on the page, as a failure
  // before the start is.
  function scriptError(message) {
    say(`Fingerpalaver met a script error: ${message}`, 'refused');
  }

  function setUp() {
    Module.fpStarted = true;
    const palette = Module._fp_web_palette() >> 2;
    egaPalette = Array.from(HEAPU32.subarray(palette, palette + 16));
    const high = Module._fp_web_cp437_high() >> 1;
    cp437High = Array.from(HEAPU16.subarray(high, high + 128));
    display = element('screen');
    page = document.createElement('canvas');
    page.width = kPageWidth;
    page.height = kPageHeight;
    pageImage = page.getContext('2d').createImageData(kPageWidth, kPageHeight);
    prescaled = document.createElement('canvas');
    window.addEventListener('keydown', keyDown);
    display.addEventListener('mousemove', mouseMove);
    display.addEventListener('mousedown', (e) => mouseButton(e, true));
    window.addEventListener('mouseup', (e) => mouseButton(e, false));
    display.addEventListener('contextmenu', (e) => e.preventDefault());
    window.addEventListener('blur', () => { if (Module.calledRun) Module._fp_web_focus_lost(); });
    window.addEventListener('resize', fitDisplay);
    new ResizeObserver(fitDisplay).observe(display);
    // Every save already reached IndexedDB; these catch whatever else is
    // still on its way when the tab goes.
    window.addEventListener('pagehide', () => { syncSaveDir(); });
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') syncSaveDir();
    });
    const pick = element('pick-file');
    pick.addEventListener('change', () => {
      if (pick.files.length > 0) addTextFile(pick.files[0]);
      pick.value = '';
      // Keys go to the program again, not to the button.
      pick.blur();
    });
    window.addEventListener('dragover', dropping);
    window.addEventListener('dragenter', dropping);
    window.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
    window.addEventListener('drop', dropped);
    if (lastingNote) say(lastingNote.text, lastingNote.kind);
  }

  // For tests: the colour indices on the page canvas (the frame as shown,
  // cursor included) and in the kit's visual page, and the cursor.
  function indicesOf(rgba) {
    const out = new Uint8Array(kPageWidth * kPageHeight);
    const index = new Map(egaPalette.map((c, i) => [c, i]));
    for (let i = 0; i < out.length; ++i) {
      const c = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
      out[i] = index.has(c) ? index.get(c) : 255;
    }
    return out;
  }
  const probe = {
    canvasIndices: () =>
      indicesOf(page.getContext('2d').getImageData(0, 0, kPageWidth, kPageHeight).data),
    visualPage: () => {
      const p = Module._fp_web_visual_page();
      return HEAPU8.slice(p, p + kPageWidth * kPageHeight);
    },
    cursor: () => ({
      x: Module._fp_web_cursor(0), y: Module._fp_web_cursor(1), shown: !!Module._fp_web_cursor(2),
    }),
  };

  return {
    wait, yieldToBrowser, requestFrame, draw, showScreen, bell,
    printerOpen, printerWrite, printerClose, fatal, end, print, preRun, setUp, probe,
    makeDurable, scriptError, addTextFile,
    lastPrint: null, ended: null, lastAdded: null,
  };
})();

Module.preRun = (Module.preRun || []).concat([Module.fpWeb.preRun]);
Module.print = Module.fpWeb.print;
Module.printErr = (text) => console.warn(text);
Module.onRuntimeInitialized = () => Module.fpWeb.setUp();
