// The page's side of the web host (kit/web/web_host.cpp): the canvas, keys
// and mouse, the waits the program sleeps in, the bell, the print view, and
// the program's folder in IndexedDB. Run by emcc ahead of the program's code.

Module.fpWeb = (function () {
  const kPageWidth = 640;
  const kPageHeight = 350;
  const kEgaPalette = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  // Unicode code points of code page 437's characters 128..255.
  const kHighHalf = [
    0xc7, 0xfc, 0xe9, 0xe2, 0xe4, 0xe0, 0xe5, 0xe7, 0xea, 0xeb, 0xe8, 0xef, 0xee, 0xec, 0xc4,
    0xc5, 0xc9, 0xe6, 0xc6, 0xf4, 0xf6, 0xf2, 0xfb, 0xf9, 0xff, 0xd6, 0xdc, 0xa2, 0xa3, 0xa5,
    0x20a7, 0x192, 0xe1, 0xed, 0xf3, 0xfa, 0xf1, 0xd1, 0xaa, 0xba, 0xbf, 0x2310, 0xac, 0xbd,
    0xbc, 0xa1, 0xab, 0xbb, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255d, 0x255c, 0x255b, 0x2510, 0x2514, 0x2534, 0x252c,
    0x251c, 0x2500, 0x253c, 0x255e, 0x255f, 0x255a, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256c, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256b, 0x256a,
    0x2518, 0x250c, 0x2588, 0x2584, 0x258c, 0x2590, 0x2580, 0x3b1, 0xdf, 0x393, 0x3c0, 0x3a3,
    0x3c3, 0xb5, 0x3c4, 0x3a6, 0x398, 0x3a9, 0x3b4, 0x221e, 0x3c6, 0x3b5, 0x2229, 0x2261,
    0xb1, 0x2265, 0x2264, 0x2320, 0x2321, 0xf7, 0x2248, 0xb0, 0x2219, 0xb7, 0x221a, 0x207f,
    0xb2, 0x25a0, 0xa0,
  ];
  const kSaveDir = '/save';
  const kBellHz = 800;
  const kBellMs = 120;

  // BIOS scan codes of the keys without text, by KeyboardEvent.key.
  const kExtended = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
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
    const i = kHighHalf.indexOf(cp);
    return i < 0 ? -1 : 128 + i;
  }

  function textFromCp437(bytes) {
    let text = '';
    for (const b of bytes) {
      if (b === 13 || b === 12) continue; // the line ends and page feeds of a printer
      text += String.fromCodePoint(b < 128 ? b : kHighHalf[b - 128]);
    }
    return text;
  }

  function inputArrived() {
    if (waker) waker();
  }

  // ---- Keys -------------------------------------------------------------------

  function keyDown(event) {
    if (!Module.calledRun) return;
    const ctrl = event.ctrlKey, alt = event.altKey;
    let handled = true;
    if (event.code in kKeypad) {
      Module._fp_web_keypad(kKeypad[event.code].charCodeAt(0));
    } else if (event.key === 'Enter' && alt) {
      toggleFullscreen();
    } else if (event.key in kControl) {
      Module._fp_web_key(kControl[event.key], 0);
    } else if (event.key in kExtended) {
      Module._fp_web_key(0, kExtended[event.key]);
    } else if (ctrl && !alt && /^[a-zA-Z]$/.test(event.key)) {
      // Ctrl+letter gives the control character, as the BIOS does.
      Module._fp_web_key(event.key.toLowerCase().charCodeAt(0) - 96, 0);
    } else if ((!ctrl || event.getModifierState('AltGraph')) && !event.metaKey &&
               [...event.key].length === 1) {
      const c = cp437FromCodePoint(event.key.codePointAt(0));
      if (c >= 0) Module._fp_web_key(c, 0); else handled = false;
    } else {
      handled = false;
    }
    if (!handled) return;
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

  function preRun() {
    // The program's folder lives in IndexedDB: filled from it before main.
    FS.mkdir(kSaveDir);
    // Without IndexedDB (some private windows) the program still runs; its
    // settings then last as long as the page.
    persistent = typeof indexedDB !== 'undefined' && indexedDB !== null;
    if (!persistent) return;
    FS.mount(IDBFS, {}, kSaveDir);
    addRunDependency('fp-save-dir');
    try {
      FS.syncfs(true, (error) => {
        if (error) console.warn('Fingerpalaver: reading IndexedDB failed', error);
        removeRunDependency('fp-save-dir');
      });
    } catch (error) {
      console.warn('Fingerpalaver: no IndexedDB', error);
      removeRunDependency('fp-save-dir');
    }
    // Every save ends in a rename over palvrd.ini: write the folder then.
    const rename = FS.rename;
    FS.rename = (oldPath, newPath) => {
      rename(oldPath, newPath);
      if (String(newPath).startsWith(kSaveDir + '/')) syncSaveDir();
    };
  }

  function setUp() {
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
  }

  // For tests: the colour indices on the page canvas (the frame as shown,
  // cursor included) and in the kit's visual page, and the cursor.
  function indicesOf(rgba) {
    const out = new Uint8Array(kPageWidth * kPageHeight);
    const index = new Map(kEgaPalette.map((c, i) => [c, i]));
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
    lastPrint: null, ended: null,
  };
})();

Module.preRun = (Module.preRun || []).concat([Module.fpWeb.preRun]);
Module.print = Module.fpWeb.print;
Module.printErr = (text) => console.warn(text);
Module.onRuntimeInitialized = () => Module.fpWeb.setUp();
