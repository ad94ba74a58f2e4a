// The kit's one global state, shared by its source files. Hosts and the
// program see it only through kit.h and host.h.
#pragma once

#include <cstdint>

#include "kit/host.h"
#include "kit/kit.h"

namespace kit::detail {

constexpr int kPageBytes = kPageWidth * kPageHeight;
constexpr int kKeyBufferSize = 15;

struct KeyPair {
  uint8_t ascii;
  uint8_t extended;
};

struct MouseState {
  bool initialised = false;  // mouseInit found a mouse
  bool shown = false;
  int x = 0;
  int y = 0;
  int limitX1 = 0;
  int limitX2 = kPageWidth - 1;
  int limitY1 = 0;
  int limitY2 = kPageHeight - 1;
  int buttons = 0;          // held now: bit 0 left, bit 1 right
  int presses[2] = {0, 0};  // since the last mouseButtonPresses of that button
  int pressX[2] = {0, 0};   // where the last of them happened
  int pressY[2] = {0, 0};
};

struct State {
  Host* host = nullptr;
  int mode = kTextMode;
  int activePage = 0;
  int visualPage = 0;
  int hiddenPage = 0;
  int colour = 0;
  int cursorX = 0;  // graphics cursor
  int cursorY = 0;
  int boxRows = 1;
  int boxColumns = 1;
  int textRow = 0;
  int textColumn = 0;
  double worldX1 = 0, worldX2 = 0, worldY1 = 0, worldY2 = 0;
  double worldX = 0, worldY = 0;  // the current world point
  int numLock = 0;
  KeyPair keys[kKeyBufferSize] = {};
  int keyHead = 0;
  int keyCount = 0;
  MouseState mouse;
  void (*closeHook)() = nullptr;
};

extern State g;
extern uint8_t gPages[kPageCount][kPageBytes];

inline uint8_t* activePixels() { return gPages[g.activePage]; }

// Tells the host that what the user sees has changed, when it has: drawing
// on the active page matters only while that page is the visual one.
inline void activeChanged() {
  if (g.host != nullptr && g.activePage == g.visualPage) g.host->screenChanged();
}
inline void screenChanged() {
  if (g.host != nullptr) g.host->screenChanged();
}

// Fills a rectangle of the active page, clipped; 64-bit bounds so that no
// sum of a caller's coordinates can overflow.
void fillClipped(int64_t x1, int64_t x2, int64_t y1, int64_t y2, uint8_t colour);

// Checks the close request before every wait and read and, with a hook set,
// hands control to the program's orderly exit.
void checkClose();

void resetInput();

}  // namespace kit::detail
