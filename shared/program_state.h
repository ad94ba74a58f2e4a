// The state every part of the program shares: the screen and input state set
// at start-up and the short message-box buffers. The user's settings are in
// shared/settings.h.
#pragma once

#include <cstdint>

namespace fp {

struct Screen {
  int16_t startMode;     // video mode found at start, restored at the end
  int16_t visualPage;    // 0: the page on the monitor
  int16_t hiddenPage;    // 1: where menus and boxes are composed
  int16_t maxX;          // 639
  int16_t maxY;          // 349
  int16_t fontHeight;    // 14, set by loadFont
  int16_t menuBarTop;    // 22, set by drawMainFrame
  int16_t workAreaTop;   // 39, set by drawMainFrame
  int16_t mousePresent;  // 1 when the mouse driver answered
  int16_t mouseX;        // last known mouse position
  int16_t mouseY;
  int16_t menusNeedRedraw;  // 1 when the open pull-down must compose itself again
  int16_t lastMenuItem;     // pull-down entry highlighted on entry
};

extern Screen screen;

// Four 50-byte line buffers in which an action formats a short message box;
// entry i points at buffer i once the data files are loaded
// (pointMessageLines).
constexpr int kMessageLineBytes = 50;
extern char* messageLines[4];

// Points entry i of messageLines at buffer i.
void pointMessageLines();

// The screen state, the settings and the message buffers as in a fresh
// process: all zero, the message lines pointing nowhere.
void resetSharedState();

}  // namespace fp
