// Keys, mouse, the clock and the close request. Every wait and read is an
// idle point of the host (kit::Idle); nothing here reads time or input but
// through the host.
#include <algorithm>
#include <csignal>

#include "kit/state.h"

namespace kit {

using detail::g;

namespace {
// Set from a signal handler (Ctrl+C) as well as from the host's event loop.
volatile std::sig_atomic_t closeRequested = 0;
}  // namespace

namespace detail {

void checkClose() {
  if (closeRequested != 0 && g.closeHook != nullptr) {
    closeRequested = 0;  // once: the hook may come back here
    g.closeHook();
  }
}

void resetInput() {
  g.numLock = 0;
  g.keyHead = 0;
  g.keyCount = 0;
  g.mouse = MouseState{};
  closeRequested = 0;
  g.closeHook = nullptr;
}

}  // namespace detail

namespace {

int lastEmptyRead = 0;

void idle(Idle kind, int64_t ms) {
  if (g.host != nullptr) g.host->idle(kind, ms);
}

int64_t now() { return g.host != nullptr ? g.host->nowMs() : 0; }

void takeKey(unsigned char* ascii, unsigned char* extended) {
  const detail::KeyPair k = g.keys[g.keyHead];
  g.keyHead = (g.keyHead + 1) % detail::kKeyBufferSize;
  --g.keyCount;
  *ascii = k.ascii;
  *extended = k.extended;
}

// Waits on the host clock until `deadlineMs`.
void waitUntil(int64_t deadlineMs) {
  for (;;) {
    detail::checkClose();
    const int64_t t = now();
    if (t >= deadlineMs || g.host == nullptr) return;
    idle(Idle::Wait, deadlineMs - t);
  }
}

bool hasMouse() { return g.mouse.initialised; }

void confineMouse() {
  g.mouse.x = std::clamp(g.mouse.x, g.mouse.limitX1, g.mouse.limitX2);
  g.mouse.y = std::clamp(g.mouse.y, g.mouse.limitY1, g.mouse.limitY2);
}

void cursorMoved() {
  if (mouseCursorShown()) detail::screenChanged();
}

}  // namespace

// ---- Keyboard -----------------------------------------------------------------

void getKey(unsigned char* ascii, unsigned char* extended) {
  if (g.host == nullptr && g.keyCount == 0) {  // no host, no input ever
    *ascii = *extended = 0;
    return;
  }
  for (;;) {
    detail::checkClose();
    if (g.keyCount > 0) {
      takeKey(ascii, extended);
      return;
    }
    idle(Idle::KeyBlock, 0);
  }
}

void pollKey(unsigned char* ascii, unsigned char* extended) {
  detail::checkClose();
  if (g.keyCount > 0) {
    takeKey(ascii, extended);
    return;
  }
  *ascii = 0;
  *extended = 0;
  lastEmptyRead = 0;
  idle(Idle::PollEmpty, 0);
}

int keyWaiting() {
  detail::checkClose();
  if (g.keyCount > 0) return 1;
  lastEmptyRead = 0;
  idle(Idle::PollEmpty, 0);
  return 0;
}

void setNumLock(int state) { g.numLock = state != 0 ? 1 : 0; }
int getNumLock() { return g.numLock; }

void hostKey(uint8_t ascii, uint8_t extended) {
  if (g.keyCount >= detail::kKeyBufferSize) return;
  const int at = (g.keyHead + g.keyCount) % detail::kKeyBufferSize;
  g.keys[at] = {ascii, ascii != 0 ? uint8_t{0} : extended};
  ++g.keyCount;
}

void hostKeypad(char key) {
  if (g.numLock != 0) {
    if ((key >= '0' && key <= '9') || key == '.') hostKey(static_cast<uint8_t>(key), 0);
    return;
  }
  // Scan codes of the keypad keys, which are also their cursor codes.
  static constexpr uint8_t kCursorCodes[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
  if (key >= '0' && key <= '9') {
    hostKey(0, kCursorCodes[key - '0']);
  } else if (key == '.') {
    hostKey(0, 83);
  }
}

int keysWaiting() { return g.keyCount; }

void hostCloseRequested() { closeRequested = 1; }

void setCloseHook(void (*hook)()) { g.closeHook = hook; }

// ---- Clock ----------------------------------------------------------------------

namespace {

// The BIOS clock ticks 1193182 / 65536 times a second (about 18.2065 Hz).
constexpr int64_t kTickNumerator = 1193182;  // ticks * 65536000 per ms
constexpr int64_t kTickDenominator = 65536000;

int64_t tickAt(int64_t ms) {
  // Floor division, for a host clock that starts below zero.
  const int64_t v = ms * kTickNumerator;
  return v >= 0 ? v / kTickDenominator : -((-v + kTickDenominator - 1) / kTickDenominator);
}

int64_t tickStartMs(int64_t tick) {
  // The first millisecond at which tickAt has reached `tick`.
  const int64_t v = tick * kTickDenominator;
  return v >= 0 ? (v + kTickNumerator - 1) / kTickNumerator : -((-v) / kTickNumerator);
}

}  // namespace

void waitTicks(int ticks) {
  detail::checkClose();
  if (ticks < 1) return;
  // As the BIOS wait does, count tick boundaries: the first one may come at
  // once.
  waitUntil(tickStartMs(tickAt(now()) + ticks));
}

void delayMs(int delayMs) {
  detail::checkClose();
  if (delayMs < 1) return;
  waitUntil(now() + delayMs);
}

long clockSeconds() { return g.host != nullptr ? g.host->calendarSeconds() : 0; }

// ---- Mouse ----------------------------------------------------------------------

int mouseInit() {
  const bool wasShown = mouseCursorShown();
  const int held = g.mouse.buttons;
  g.mouse = detail::MouseState{};
  g.mouse.buttons = held;  // a button held down stays held
  if (wasShown) detail::screenChanged();
  if (g.host == nullptr || !g.host->hasMouse()) return -1;
  g.mouse.initialised = true;
  g.mouse.x = kPageWidth / 2;
  g.mouse.y = kPageHeight / 2;
  return 2;
}

void mouseLimits(int x1, int x2, int y1, int y2) {
  if (!hasMouse()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  g.mouse.limitX1 = std::clamp(x1, 0, kPageWidth - 1);
  g.mouse.limitX2 = std::clamp(x2, 0, kPageWidth - 1);
  g.mouse.limitY1 = std::clamp(y1, 0, kPageHeight - 1);
  g.mouse.limitY2 = std::clamp(y2, 0, kPageHeight - 1);
  const int x = g.mouse.x, y = g.mouse.y;
  confineMouse();
  if (x != g.mouse.x || y != g.mouse.y) cursorMoved();
}

void mouseMoveTo(int x, int y) {
  if (!hasMouse()) return;
  g.mouse.x = x;
  g.mouse.y = y;
  confineMouse();
  cursorMoved();
}

void mouseShow(int state) {
  if (!hasMouse()) return;
  const bool shown = state != 0;
  if (shown == g.mouse.shown) return;
  g.mouse.shown = shown;
  detail::screenChanged();
}

void mouseButtonPresses(int button, int* count, int* x, int* y) {
  detail::checkClose();
  *count = *x = *y = 0;
  if (hasMouse() && (button == 1 || button == 2) && g.mouse.presses[button - 1] > 0) {
    const int b = button - 1;
    *count = g.mouse.presses[b];
    *x = g.mouse.pressX[b];
    *y = g.mouse.pressY[b];
    g.mouse.presses[b] = 0;
    return;
  }
  lastEmptyRead = (button == 2) ? 2 : 1;
  idle(Idle::PollEmpty, 0);
}

void mousePosition(int* x, int* y, int* buttons) {
  detail::checkClose();
  if (!hasMouse()) {
    *x = *y = *buttons = 0;
    return;
  }
  *x = g.mouse.x;
  *y = g.mouse.y;
  *buttons = g.mouse.buttons;
  if (*buttons != 0) idle(Idle::ButtonHeld, 0);
}

void hostMouseMove(int x, int y) {
  g.mouse.x = x;
  g.mouse.y = y;
  confineMouse();
  cursorMoved();
}

void hostMouseButton(int button, bool down) {
  if (button != 1 && button != 2) return;
  const int b = button - 1;
  if (down) {
    g.mouse.buttons |= 1 << b;
    if (g.mouse.presses[b] < INT32_MAX) ++g.mouse.presses[b];
    g.mouse.pressX[b] = g.mouse.x;
    g.mouse.pressY[b] = g.mouse.y;
  } else {
    g.mouse.buttons &= ~(1 << b);
  }
}

int emptyReadSource() { return lastEmptyRead; }

int pressesWaiting(int button) {
  return button == 1 || button == 2 ? g.mouse.presses[button - 1] : 0;
}

}  // namespace kit
