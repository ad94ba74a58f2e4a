// Video mode, the two pages, rectangles, boxes, mono bitmaps and the frame
// the host shows (the visual page with the mouse cursor laid over it).
#include <algorithm>
#include <cstring>

#include "kit/state.h"

namespace kit {
namespace detail {

State g;
uint8_t gPages[kPageCount][kPageBytes];

void fillClipped(int64_t x1, int64_t x2, int64_t y1, int64_t y2, uint8_t colour) {
  x1 = std::max<int64_t>(x1, 0);
  y1 = std::max<int64_t>(y1, 0);
  x2 = std::min<int64_t>(x2, kPageWidth - 1);
  y2 = std::min<int64_t>(y2, kPageHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  uint8_t* page = activePixels();
  const size_t width = static_cast<size_t>(x2 - x1 + 1);
  if (width == kPageWidth) {  // whole rows lie end to end: one run
    std::memset(page + y1 * kPageWidth, colour, width * static_cast<size_t>(y2 - y1 + 1));
  } else {
    for (int64_t y = y1; y <= y2; ++y) std::memset(page + y * kPageWidth + x1, colour, width);
  }
  activeChanged();
}

}  // namespace detail

using detail::g;
using detail::gPages;

int testMode(int mode, int pages) {
  if (mode == kGraphicsMode) {
    return pages >= 1 && pages <= kPageCount && g.host != nullptr && g.host->canShowGraphics() ? 1
                                                                                               : 0;
  }
  if (mode == kTextMode) return pages >= 1 && pages <= 8 ? 1 : 0;
  return 0;
}

int getVideoMode() { return g.mode; }

void setVideoMode(int mode) {
  if (mode == kGraphicsMode) {
    if (g.host != nullptr) g.host->openScreen();
    g.mode = kGraphicsMode;
    std::memset(gPages, 0, sizeof gPages);
    g.activePage = g.visualPage = g.hiddenPage = 0;
    g.colour = 0;
    g.cursorX = g.cursorY = 0;
    g.boxRows = g.boxColumns = 1;
    g.textRow = g.textColumn = 0;
    g.mouse.initialised = false;
    g.mouse.shown = false;
    detail::screenChanged();
  } else if (mode == kTextMode) {
    // Leaving graphics takes the mouse cursor with it, as a mode switch does.
    g.mouse.shown = false;
    g.mode = kTextMode;
    if (g.host != nullptr) g.host->closeScreen();
  }
}

// The text screen is the user's terminal: nothing of it is ours to clear.
void resetScreen() {}

// In text mode these are the last column and row of the 80 x 25 screen.
int getMaxX() { return g.mode == kGraphicsMode ? kPageWidth - 1 : 79; }
int getMaxY() { return g.mode == kGraphicsMode ? kPageHeight - 1 : 24; }

void setPage(int page) {
  if (page < 0 || page >= kPageCount || page == g.activePage) return;
  g.activePage = page;
  detail::screenChanged();  // cheap for the host, and safe should it track pages
}

void setHiddenPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  g.hiddenPage = page;
}

void erasePage() {
  std::memset(detail::activePixels(), 0, detail::kPageBytes);
  detail::activeChanged();
}

void setColor(int colour) { g.colour = colour & 15; }
int getColor() { return g.colour; }

void fillRect(int x1, int x2, int y1, int y2) {
  detail::fillClipped(x1, x2, y1, y2, static_cast<uint8_t>(g.colour));
}

void setBoxDepth(int rows, int columns) {
  g.boxRows = std::max(rows, 1);
  g.boxColumns = std::max(columns, 1);
}

void drawBox(int x1, int x2, int y1, int y2) {
  if (x1 > x2 || y1 > y2) return;
  const uint8_t c = static_cast<uint8_t>(g.colour);
  // Each edge stays inside the box even when the depth exceeds its size.
  const int64_t top = std::min<int64_t>(int64_t{y1} + g.boxRows - 1, y2);
  const int64_t bottom = std::max<int64_t>(int64_t{y2} - g.boxRows + 1, y1);
  const int64_t left = std::min<int64_t>(int64_t{x1} + g.boxColumns - 1, x2);
  const int64_t right = std::max<int64_t>(int64_t{x2} - g.boxColumns + 1, x1);
  detail::fillClipped(x1, x2, y1, top, c);
  detail::fillClipped(x1, x2, bottom, y2, c);
  detail::fillClipped(x1, left, y1, y2, c);
  detail::fillClipped(right, x2, y1, y2, c);
}

static int64_t floorDiv8(int64_t v) { return v >= 0 ? v / 8 : -((-v + 7) / 8); }

void restoreRect(int x1, int x2, int y1, int y2) {
  int64_t left = 8 * floorDiv8(x1);
  int64_t right = 8 * floorDiv8(x2) + 7;
  int64_t top = y1;
  int64_t bottom = y2;
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min<int64_t>(right, kPageWidth - 1);
  bottom = std::min<int64_t>(bottom, kPageHeight - 1);
  if (left > right || top > bottom) return;
  if (g.hiddenPage != g.activePage) {
    const uint8_t* from = gPages[g.hiddenPage];
    uint8_t* to = gPages[g.activePage];
    const size_t width = static_cast<size_t>(right - left + 1);
    if (width == kPageWidth) {  // whole rows: one copy
      const int64_t at = top * kPageWidth;
      std::memcpy(to + at, from + at, width * static_cast<size_t>(bottom - top + 1));
    } else {
      for (int64_t y = top; y <= bottom; ++y) {
        const int64_t at = y * kPageWidth + left;
        std::memcpy(to + at, from + at, width);
      }
    }
  }
  detail::activeChanged();
}

void moveTo(int x, int y) {
  g.cursorX = x;
  g.cursorY = y;
}

// Row r of a bitmap (r = 0 the bottom one) lies on page row cursorY - r;
// column c on page column cursorX + c. Only the part on the page is visited.
namespace {

struct BitmapClip {
  int64_t firstRow, lastRow;        // bitmap rows on the page
  int64_t firstColumn, lastColumn;  // bitmap columns on the page
  bool empty() const { return firstRow > lastRow || firstColumn > lastColumn; }
};

BitmapClip clipBitmap(int bytesPerRow, int rows) {
  const int64_t x0 = g.cursorX;
  const int64_t y0 = g.cursorY;
  BitmapClip clip{};
  clip.firstRow = std::max<int64_t>(0, y0 - (kPageHeight - 1));
  clip.lastRow = std::min<int64_t>(int64_t{rows} - 1, y0);
  clip.firstColumn = std::max<int64_t>(0, -x0);
  clip.lastColumn = std::min<int64_t>(int64_t{bytesPerRow} * 8 - 1, kPageWidth - 1 - x0);
  return clip;
}

}  // namespace

void getMonoBitmap(uint8_t* buffer, int bytesPerRow, int rows) {
  if (buffer == nullptr || bytesPerRow <= 0 || rows <= 0) return;
  std::memset(buffer, 0, static_cast<size_t>(bytesPerRow) * static_cast<size_t>(rows));
  const BitmapClip clip = clipBitmap(bytesPerRow, rows);
  if (clip.empty()) return;
  const uint8_t* page = detail::activePixels();
  const uint8_t c = static_cast<uint8_t>(g.colour);
  for (int64_t r = clip.firstRow; r <= clip.lastRow; ++r) {
    const int64_t line = (g.cursorY - r) * kPageWidth + g.cursorX;
    uint8_t* bits = buffer + r * bytesPerRow;
    for (int64_t col = clip.firstColumn; col <= clip.lastColumn; ++col) {
      if (page[line + col] == c) bits[col >> 3] |= static_cast<uint8_t>(0x80u >> (col & 7));
    }
  }
}

void drawMonoBitmap(const uint8_t* buffer, int bytesPerRow, int rows) {
  if (buffer == nullptr || bytesPerRow <= 0 || rows <= 0) return;
  const BitmapClip clip = clipBitmap(bytesPerRow, rows);
  if (clip.empty()) return;
  uint8_t* page = detail::activePixels();
  const uint8_t c = static_cast<uint8_t>(g.colour);
  for (int64_t r = clip.firstRow; r <= clip.lastRow; ++r) {
    const int64_t line = (g.cursorY - r) * kPageWidth + g.cursorX;
    const uint8_t* bits = buffer + r * bytesPerRow;
    for (int64_t col = clip.firstColumn; col <= clip.lastColumn; ++col) {
      if (bits[col >> 3] & (0x80u >> (col & 7))) page[line + col] = c;
    }
  }
  detail::activeChanged();
}

// ---- State for hosts and tests ----------------------------------------------

const uint8_t* pagePixels(int page) { return gPages[page & 1]; }
uint8_t* mutablePagePixels(int page) { return gPages[page & 1]; }
int visualPage() { return g.visualPage; }
int activePage() { return g.activePage; }
int hiddenPage() { return g.hiddenPage; }

namespace {

// The arrow a DOS mouse driver shows: '#' black outline, 'o' white fill, the
// hot spot at the tip (top-left corner).
constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = 17;
constexpr const char* kArrow[kArrowHeight] = {
    "#..........",  //
    "##.........",  //
    "#o#........",  //
    "#oo#.......",  //
    "#ooo#......",  //
    "#oooo#.....",  //
    "#ooooo#....",  //
    "#oooooo#...",  //
    "#ooooooo#..",  //
    "#oooooooo#.",  //
    "#ooooo#####",  //
    "#oo#oo#....",  //
    "#o#.#oo#...",  //
    "##..#oo#...",  //
    "#....#oo#..",  //
    ".....#oo#..",  //
    "......##...",  //
};

}  // namespace

void composeFrame(uint8_t* out) {
  std::memcpy(out, gPages[g.visualPage], detail::kPageBytes);
  if (!mouseCursorShown()) return;
  for (int r = 0; r < kArrowHeight; ++r) {
    const int y = g.mouse.y + r;
    if (y < 0 || y >= kPageHeight) continue;
    for (int c = 0; c < kArrowWidth; ++c) {
      const int x = g.mouse.x + c;
      if (x < 0 || x >= kPageWidth) continue;
      const char p = kArrow[r][c];
      if (p == '#') out[y * kPageWidth + x] = 0;
      if (p == 'o') out[y * kPageWidth + x] = 15;
    }
  }
}

bool mouseCursorShown() { return g.mouse.initialised && g.mouse.shown; }

void mouseCursorPosition(int* x, int* y) {
  *x = g.mouse.x;
  *y = g.mouse.y;
}

const uint32_t kEgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace kit
