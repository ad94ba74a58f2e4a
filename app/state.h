// The state every part of the program shares: the screen and input state set
// at start-up, the user's settings, and the short message-box buffers.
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

// The user's choices, persisted as one 75-byte record in palvrd.ini.
struct Settings {
  int16_t handColor;  // 14 yellow or 15 white
  int16_t backColor;  // 1 blue or 0 black
  int16_t handSide;   // 1 right hand, anything else left
  int16_t delayMs;    // pause between fingerspelled characters and after quiz answers
  int16_t errorBeep;  // 1 beep on a wrong quiz answer, 2 silent
  char textFile[65];  // text file to fingerspell, terminated, at most 64 characters
};

extern Settings settings;

// Four 50-byte line buffers in which an action formats a short message box;
// entry i points at buffer i once the data files are loaded.
constexpr int kMessageLineBytes = 50;
extern char* messageLines[4];

}  // namespace fp
