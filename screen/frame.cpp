#include "screen/frame.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "app/shell.h"
#include "app/state.h"
#include "kit/kit.h"
#include "menus/menu.h"
#include "screen/font.h"

namespace fp {

void clearWorkArea() { kit::restoreRect(0, screen.maxX, screen.workAreaTop, screen.maxY); }

void drawMainFrame(int selected) {
  const int maxX = screen.maxX;
  const int maxY = screen.maxY;
  kit::mouseShow(0);
  screen.menuBarTop = 22;
  screen.workAreaTop = 39;
  kit::setPage(screen.hiddenPage);
  kit::erasePage();

  kit::setColor(15);
  kit::fillRect(0, maxX, 0, maxY);
  kit::setColor(0);
  kit::fillRect(0, maxX, 0, 21);
  kit::setColor(1);
  kit::fillRect(0, maxX, 0, 20);
  kit::setColor(settings.backColor);
  kit::fillRect(0, maxX, 39, maxY);

  kit::setColor(15);
  drawCentred("Fingerpalaver", 0, maxX, 20);

  kit::setColor(8);
  kit::drawBox(0, maxX, 0, maxY);
  kit::setColor(7);
  kit::setBoxDepth(2, 2);
  kit::drawBox(1, maxX - 1, 1, maxY - 1);
  kit::setBoxDepth(1, 1);
  kit::setColor(0);
  kit::drawBox(3, maxX - 3, 3, 38);
  kit::drawBox(3, maxX - 3, 3, maxY - 3);
  kit::drawBox(4, maxX - 4, 3, maxY - 3);

  kit::setColor(7);
  kit::fillRect(5, 25, 4, 20);
  kit::fillRect(maxX - 25, maxX - 5, 4, 20);

  runMenuBar(menuBarTable, -kMenuTitles, static_cast<int16_t>(selected));
  kit::setPage(screen.visualPage);
}

void drawDialogFrame(int x1, int x2, int y1, int y2, const char* title) {
  const int t = y1 + screen.fontHeight + 1;
  kit::setColor(15);
  kit::fillRect(x1, x2, y1, y2);
  kit::setColor(0);
  kit::setBoxDepth(1, 2);
  kit::drawBox(x1, x2, y1, y2);
  kit::setBoxDepth(1, 1);
  kit::fillRect(x1, x2, y1, t + 1);
  kit::setColor(7);
  kit::fillRect(x1 + 2, x1 + 22, y1 + 1, t);
  kit::fillRect(x2 - 22, x2 - 2, y1 + 1, t);
  kit::setColor(1);
  kit::fillRect(x1 + 23, x2 - 23, y1 + 1, t);
  kit::setColor(15);
  drawCentred(title, x1, x2, t + 1);
  kit::setColor(8);
  kit::fillRect(x1 + 3, x2 + 3, y2 + 1, y2 + 2);
  kit::fillRect(x2 + 1, x2 + 3, y1 + 2, y2);
}

namespace {

// The first column inside the border (x 3 and 4, and maxX - 4 and maxX - 3).
constexpr int kWorkAreaInsideX1 = 5;
// A glyph's bitmap is two bytes wide, whatever its advance.
constexpr int kGlyphCellWidth = 16;

}  // namespace

void showMessageBox(int x1, int x2, int y1, const char* const* lines, int count) {
  const int step = screen.fontHeight + 1;
  int widest = 0;
  for (int k = 1; k < count; ++k) {
    int w = stringWidth(lines[k]);
    if (w > widest) widest = w;
  }
  const int y2 = y1 + (count + 1) * step;
  kit::setPage(screen.hiddenPage);
  drawDialogFrame(x1, x2, y1, y2, lines[0]);
  kit::setColor(0);
  // The body is centred on its widest line; each line starts at the same x.
  const int x = x1 + (x2 - x1 - widest) / 2;
  int y = y1 + 2 * step + screen.fontHeight / 2;
  for (int k = 1; k < count; ++k) {
    drawString(lines[k], x, y);
    y += step;
  }
  // A body wider than the box (a long path in "Can't find file:") starts
  // left of it and ends right of it: then the copy and the erase reach as
  // far as its ink, the last glyph's to the end of its cell, so that the
  // hidden page keeps nothing of it. A body that fits leaves them as they
  // are. The border is never touched.
  int left = x1, right = x2 + 3;
  if (widest > x2 - x1) {
    left = std::max(std::min(left, x), kWorkAreaInsideX1);
    right = std::min(std::max(right, x + widest + kGlyphCellWidth - 1),
                     screen.maxX - kWorkAreaInsideX1);
  }
  kit::setPage(screen.visualPage);
  kit::restoreRect(left, right, y1, y2 + 2);
  kit::setPage(screen.hiddenPage);
  kit::setColor(settings.backColor);
  kit::fillRect(left, right, y1, y2 + 2);
  kit::setPage(screen.visualPage);
}

namespace {

struct Button {
  int centre;
  int top;
  int bottom;
  bool contains(int x, int y) const {
    return x >= centre - 25 && x <= centre + 25 && y >= top && y <= bottom;
  }
};

void drawButtonLabel(const char* label, const Button& b) {
  drawCentred(label, b.centre, b.centre, b.bottom);
}

}  // namespace

int askYesNo(int x1, int x2, int y) {
  const int top = y - screen.fontHeight / 2 - 1;
  const int bottom = y + screen.fontHeight / 2 + 1;
  const Button yes{(3 * x1 + x2) / 4, top, bottom};
  const Button no{(x1 + 3 * x2) / 4, top, bottom};
  const bool mouse = screen.mousePresent != 0;
  int savedColour = 0;

  if (mouse) {
    savedColour = kit::getColor();
    kit::setColor(0);
    kit::setBoxDepth(1, 2);
    kit::drawBox(yes.centre - 25, yes.centre + 25, top, bottom);
    kit::drawBox(no.centre - 25, no.centre + 25, top, bottom);
    kit::setBoxDepth(1, 1);
    drawButtonLabel("Yes", yes);
    drawButtonLabel("No", no);
    kit::setColor(8);
    for (const Button* b : {&yes, &no}) {
      kit::fillRect(b->centre - 23, b->centre + 27, bottom + 1, bottom + 2);
      kit::fillRect(b->centre + 26, b->centre + 27, top + 2, bottom);
    }
    kit::mouseShow(1);
  }

  flushInput();
  int answer;
  for (;;) {
    kit::waitTicks(2);
    unsigned char ascii = 0, extended = 0;
    kit::pollKey(&ascii, &extended);
    int key = std::tolower(ascii);
    if (mouse) {
      int presses = 0, px = 0, py = 0;
      kit::mouseButtonPresses(1, &presses, &px, &py);
      // A click overrides a key read in the same pass.
      if (presses > 0) {
        if (yes.contains(px, py)) key = 'y';
        if (no.contains(px, py)) key = 'n';
      }
    }
    if (key == 'y') {
      answer = 1;
      break;
    }
    if (key == 'n' || key == 27) {
      answer = 0;
      break;
    }
  }
  if (!mouse) return answer;

  // Flash the chosen button: inverted, then back.
  const Button& chosen = answer ? yes : no;
  const char* label = answer ? "Yes" : "No";
  kit::mouseShow(0);
  kit::setColor(0);
  kit::fillRect(chosen.centre - 23, chosen.centre + 23, top + 1, bottom - 1);
  kit::setColor(15);
  drawButtonLabel(label, chosen);
  kit::waitTicks(2);
  kit::setColor(15);
  kit::fillRect(chosen.centre - 23, chosen.centre + 23, top + 1, bottom - 1);
  kit::setColor(0);
  drawButtonLabel(label, chosen);
  kit::waitTicks(2);
  kit::setColor(savedColour);
  return answer;
}

void flushInput() {
  if (screen.mousePresent) {
    int count, x, y;
    kit::mouseButtonPresses(1, &count, &x, &y);
    kit::mouseButtonPresses(2, &count, &x, &y);
  }
  unsigned char ascii, extended;
  do {
    kit::pollKey(&ascii, &extended);
  } while (ascii != 0 || extended != 0);
}

void waitKeyOrClick() {
  flushInput();
  if (!screen.mousePresent) {
    unsigned char ascii, extended;
    kit::getKey(&ascii, &extended);
    return;
  }
  kit::mouseShow(1);
  for (;;) {
    kit::waitTicks(1);
    unsigned char ascii = 0, extended = 0;
    kit::pollKey(&ascii, &extended);
    if (ascii != 0 || extended != 0) break;
    int count = 0, x, y;
    kit::mouseButtonPresses(1, &count, &x, &y);
    if (count > 0) break;
    kit::mouseButtonPresses(2, &count, &x, &y);
    if (count > 0) break;
  }
  waitMouseRelease();
  kit::mouseShow(0);
}

void waitMouseRelease() {
  if (!screen.mousePresent) return;
  int x, y, buttons;
  do {
    kit::mousePosition(&x, &y, &buttons);
  } while ((buttons & 3) != 0);
}

int16_t confirmExit() {
  kit::mouseShow(0);
  clearWorkArea();
  const int y2 = screen.mousePresent ? 170 + 2 * screen.fontHeight : 170;
  drawDialogFrame(210, 430, 120, y2, "Exit");
  kit::setColor(0);
  drawCentred("Exit to DOS (y/n)?", 210, 430, 120 + textRows(3));
  if (askYesNo(210, 430, 120 + textRows(4))) shutdown();
  clearWorkArea();
  screen.menusNeedRedraw = 1;
  return 1;
}

}  // namespace fp
