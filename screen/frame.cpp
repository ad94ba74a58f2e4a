#include "screen/frame.h"

#include <algorithm>

#include "kit/kit.h"
#include "screen/font.h"
#include "screen/titles.h"
#include "shared/program_state.h"
#include "shared/settings.h"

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

  kit::setColor(kit::kWhite);
  kit::fillRect(0, maxX, 0, maxY);
  kit::setColor(kit::kBlack);
  kit::fillRect(0, maxX, 0, 21);
  kit::setColor(kit::kBlue);
  kit::fillRect(0, maxX, 0, 20);
  kit::setColor(settings.backColor);
  kit::fillRect(0, maxX, 39, maxY);

  kit::setColor(kit::kWhite);
  drawCentred("Fingerpalaver", 0, maxX, 20);

  kit::setColor(kit::kDarkGrey);
  kit::drawBox(0, maxX, 0, maxY);
  kit::setColor(kit::kLightGrey);
  kit::setBoxDepth(2, 2);
  kit::drawBox(1, maxX - 1, 1, maxY - 1);
  kit::setBoxDepth(1, 1);
  kit::setColor(kit::kBlack);
  kit::drawBox(3, maxX - 3, 3, 38);
  kit::drawBox(3, maxX - 3, 3, maxY - 3);
  kit::drawBox(4, maxX - 4, 3, maxY - 3);

  kit::setColor(kit::kLightGrey);
  kit::fillRect(5, 25, 4, 20);
  kit::fillRect(maxX - 25, maxX - 5, 4, 20);

  drawTitles(kMenuBarTitles, kMenuTitles, selected);
  kit::setPage(screen.visualPage);
}

void drawDialogFrame(int x1, int x2, int y1, int y2, const char* title) {
  const int t = y1 + screen.fontHeight + 1;
  kit::setColor(kit::kWhite);
  kit::fillRect(x1, x2, y1, y2);
  kit::setColor(kit::kBlack);
  kit::setBoxDepth(1, 2);
  kit::drawBox(x1, x2, y1, y2);
  kit::setBoxDepth(1, 1);
  kit::fillRect(x1, x2, y1, t + 1);
  kit::setColor(kit::kLightGrey);
  kit::fillRect(x1 + 2, x1 + 22, y1 + 1, t);
  kit::fillRect(x2 - 22, x2 - 2, y1 + 1, t);
  kit::setColor(kit::kBlue);
  kit::fillRect(x1 + 23, x2 - 23, y1 + 1, t);
  kit::setColor(kit::kWhite);
  drawCentred(title, x1, x2, t + 1);
  kit::setColor(kit::kDarkGrey);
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
  kit::setColor(kit::kBlack);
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

}  // namespace fp
