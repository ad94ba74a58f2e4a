// World coordinates and clipped lines.
#include <algorithm>
#include <cmath>

#include "kit/state.h"

namespace kit {

using detail::g;

namespace {

// Screen coordinates are kept within +-2^30 so that the line arithmetic below
// never overflows; a point that far away is off the page whichever it is. A
// NaN (a window of zero size) maps off the page too.
constexpr double kFar = 1073741824.0;

int toScreen(double v) {
  if (std::isnan(v)) return -static_cast<int>(kFar);
  if (v > kFar) v = kFar;
  if (v < -kFar) v = -kFar;
  return static_cast<int>(v);
}

void mapPoint(double x, double y, int* sx, int* sy) {
  const double maxX = getMaxX();
  const double maxY = getMaxY();
  *sx = toScreen(std::trunc(maxX * (x - g.worldX1) / (g.worldX2 - g.worldX1) + 0.5));
  *sy = toScreen(std::trunc(maxY * (g.worldY2 - y) / (g.worldY2 - g.worldY1) + 0.5));
}

using Wide = __int128;

// The line from (x0, y0) to (x1, y1) has one pixel for each step t = 0..n
// along its major axis (n = the larger of |dx| and |dy|); at step t the minor
// axis has moved by floor((2 * minor * t + n) / (2 * n)), that is minor * t / n
// rounded half up. The part on the page is found by solving for t directly,
// so a line from far away costs no more than the pixels it draws.
struct Line {
  int64_t major0, minor0;    // start, on the major and minor axes
  int majorStep, minorStep;  // +1 or -1
  int64_t n, minor;          // steps, minor-axis distance (minor <= n)
  int64_t minorAt(int64_t t) const {
    if (n == 0) return minor0;
    const Wide num = Wide{2} * minor * t + n;
    return minor0 + minorStep * static_cast<int64_t>(num / (Wide{2} * n));
  }
};

// The first t in [lo, hi] at which the minor coordinate has reached `bound`
// going in the line's direction (minor moves monotonically with t).
int64_t firstReaching(const Line& l, int64_t lo, int64_t hi, int64_t bound) {
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    const int64_t m = l.minorAt(mid);
    if (l.minorStep > 0 ? m >= bound : m <= bound) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

void drawClippedLine(int x0, int y0, int x1, int y1) {
  const int64_t dx = int64_t{x1} - x0;
  const int64_t dy = int64_t{y1} - y0;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  Line l{};
  int64_t majorMax = 0, minorMax = 0;  // page extent on each axis
  if (xMajor) {
    l = {x0, y0, dx < 0 ? -1 : 1, dy < 0 ? -1 : 1, dx < 0 ? -dx : dx, dy < 0 ? -dy : dy};
    majorMax = kPageWidth - 1;
    minorMax = kPageHeight - 1;
  } else {
    l = {y0, x0, dy < 0 ? -1 : 1, dx < 0 ? -1 : 1, dy < 0 ? -dy : dy, dx < 0 ? -dx : dx};
    majorMax = kPageHeight - 1;
    minorMax = kPageWidth - 1;
  }
  // Steps whose major coordinate is on the page.
  int64_t tLo = 0, tHi = l.n;
  if (l.majorStep > 0) {
    tLo = std::max<int64_t>(tLo, -l.major0);
    tHi = std::min<int64_t>(tHi, majorMax - l.major0);
  } else {
    tLo = std::max<int64_t>(tLo, l.major0 - majorMax);
    tHi = std::min<int64_t>(tHi, l.major0);
  }
  if (tLo > tHi) return;
  // Narrow them to the steps whose minor coordinate is on the page.
  const int64_t enter = l.minorStep > 0 ? 0 : minorMax;
  const int64_t leave = l.minorStep > 0 ? minorMax + 1 : -1;
  tLo = firstReaching(l, tLo, tHi + 1, enter);
  tHi = firstReaching(l, tLo, tHi + 1, leave) - 1;
  if (tLo > tHi) return;

  uint8_t* page = detail::activePixels();
  const uint8_t c = static_cast<uint8_t>(g.colour);
  int64_t major = l.major0 + l.majorStep * tLo;
  int64_t minor = l.minorAt(tLo);
  // The rounding remainder at tLo, stepped on from there as Bresenham does.
  const int64_t twoN = 2 * l.n;
  int64_t rem = l.n == 0 ? 0 : static_cast<int64_t>((Wide{2} * l.minor * tLo + l.n) % twoN);
  for (int64_t t = tLo; t <= tHi; ++t) {
    const int64_t x = xMajor ? major : minor;
    const int64_t y = xMajor ? minor : major;
    page[y * kPageWidth + x] = c;
    major += l.majorStep;
    rem += 2 * l.minor;
    if (rem >= twoN && l.n != 0) {
      rem -= twoN;
      minor += l.minorStep;
    }
  }
  detail::activeChanged();
}

}  // namespace

void initWorld() {
  g.worldX1 = g.worldX2 = g.worldY1 = g.worldY2 = 0;
  g.worldX = g.worldY = 0;
}

void setWorld(double x1, double x2, double y1, double y2) {
  g.worldX1 = x1;
  g.worldX2 = x2;
  g.worldY1 = y1;
  g.worldY2 = y2;
}

void moveToWorld(double x, double y) {
  g.worldX = x;
  g.worldY = y;
  mapPoint(x, y, &g.cursorX, &g.cursorY);
}

void drawToWorld(double x, double y) {
  g.worldX = x;
  g.worldY = y;
  int sx = 0, sy = 0;
  mapPoint(x, y, &sx, &sy);
  drawClippedLine(g.cursorX, g.cursorY, sx, sy);
  g.cursorX = sx;
  g.cursorY = sy;
}

void worldToScreen(double x, double y, int* sx, int* sy) { mapPoint(x, y, sx, sy); }

}  // namespace kit
