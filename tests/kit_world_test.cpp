// World coordinates and the clipped line.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/kit_fixture.h"

namespace kittest {
namespace {

constexpr int W = kit::kPageWidth;
constexpr int H = kit::kPageHeight;

using WorldTest = KitTest;

TEST_F(WorldTest, MapsWorldPointsOntoTheScreen) {
  kit::setWorld(-45, 70, -15, 65);
  struct Case {
    double x, y;
    int sx, sy;
  } cases[] = {
      {0, 0, 250, 284},    {-45, 65, 0, 0},   {70, -15, 639, 349}, {10, 20, 306, 196},
      {-9, 99, 200, -147}, {-46, 0, -5, 284},  // trunc toward zero: -5.56 + 0.5 -> -5
  };
  for (const Case& c : cases) {
    int sx = 0, sy = 0;
    kit::worldToScreen(c.x, c.y, &sx, &sy);
    EXPECT_EQ(sx, c.sx) << c.x << "," << c.y;
    EXPECT_EQ(sy, c.sy) << c.x << "," << c.y;
    kit::moveToWorld(c.x, c.y);  // the graphics cursor follows: a dot there
    kit::setColor(kit::kCyan);
    kit::drawToWorld(c.x, c.y);
    if (c.sx >= 0 && c.sx < W && c.sy >= 0 && c.sy < H) {
      EXPECT_EQ(pixel(c.sx, c.sy), 3);
    }
  }
}

TEST_F(WorldTest, DegenerateWindowsMapEveryPointOffThePage) {
  for (const auto& w : {std::vector<double>{0, 0, 0, 0}, {5, 5, -1, 1}, {-1, 1, 3, 3}}) {
    kit::setWorld(w[0], w[1], w[2], w[3]);
    for (const auto& p : {std::pair{5.0, 3.0}, std::pair{-7.0, 1e308}, std::pair{0.0, 0.0}}) {
      int sx = 0, sy = 0;
      kit::worldToScreen(p.first, p.second, &sx, &sy);
      EXPECT_TRUE(sx < 0 || sx >= W || sy < 0 || sy >= H) << sx << "," << sy;
      kit::moveToWorld(p.first, p.second);
      kit::setColor(kit::kGreen);
      kit::drawToWorld(p.first, p.second);
    }
  }
  EXPECT_EQ(count(0, 2), 0);
}

// The whole line from (x0, y0) to (x1, y1), walked step by step as Bresenham
// does, keeping the pixels that fall on the page.
std::vector<uint8_t> referenceLine(long x0, long y0, long x1, long y1, uint8_t c) {
  std::vector<uint8_t> page(W * H, 0);
  const long dx = std::labs(x1 - x0), dy = std::labs(y1 - y0);
  const long sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  const bool xMajor = dx >= dy;
  const long n = xMajor ? dx : dy, m = xMajor ? dy : dx;
  long x = x0, y = y0, err = n;  // error term scaled by 2n, starting at half a step
  for (long t = 0; t <= n; ++t) {
    if (x >= 0 && x < W && y >= 0 && y < H) page[y * W + x] = c;
    err += 2 * m;
    if (xMajor) {
      x += sx;
    } else {
      y += sy;
    }
    if (err >= 2 * n) {
      err -= 2 * n;
      if (xMajor) {
        y += sy;
      } else {
        x += sx;
      }
    }
  }
  return page;
}

// The world window that maps integer points straight onto screen pixels:
// world (x, 349 - y) is screen (x, y) for x >= 0.
void pixelWorld() { kit::setWorld(0, 639, 0, 349); }

void drawScreenLine(int x0, int y0, int x1, int y1) {
  kit::moveToWorld(x0, 349 - y0);
  kit::drawToWorld(x1, 349 - y1);
}

TEST_F(WorldTest, ClippedLinesKeepExactlyThePixelsOfTheWholeLine) {
  pixelWorld();
  struct Case {
    int x0, y0, x1, y1;
  } fixed[] = {
      {0, 0, 639, 349},      {639, 0, 0, 349},   {320, 175, 320, 175},    {5, 10, 900, 10},
      {300, 400, 300, -50},  {1, 1, 5000, 3},    {2, -700, 700, 1000},    {1900, 600, 30, -900},
      {639, 349, 1000, 500}, {0, 360, 700, 340}, {1, 120000, 3, -120000}, {1, -50, 200000, 300},
  };
  std::vector<Case> cases(std::begin(fixed), std::end(fixed));
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(0, 2500);  // world x >= 0
  std::uniform_int_distribution<int> yCoordinate(-1200, 1500);
  for (int i = 0; i < 300; ++i) {
    cases.push_back(
        {coordinate(random), yCoordinate(random), coordinate(random), yCoordinate(random)});
  }
  for (int i = 0; i < 100; ++i) {  // short lines around the edges
    const int x = coordinate(random) % 700, y = yCoordinate(random) % 400;
    cases.push_back({x, y, x + (i % 9) - 4, y + (i % 7) - 3});
  }
  for (const Case& c : cases) {
    paint(0, 0);
    kit::setColor(kit::kYellow);
    drawScreenLine(c.x0, c.y0, c.x1, c.y1);
    int sx0, sy0, sx1, sy1;
    kit::worldToScreen(c.x0, 349 - c.y0, &sx0, &sy0);
    kit::worldToScreen(c.x1, 349 - c.y1, &sx1, &sy1);
    ASSERT_EQ(page(0), referenceLine(sx0, sy0, sx1, sy1, 14))
        << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

TEST_F(WorldTest, FarEndpointsNeitherOverflowNorTakeLong) {
  pixelWorld();
  kit::setColor(kit::kLightGreen);
  // A horizontal line across the whole page from a billion pixels away.
  kit::moveToWorld(-1e12, 249);
  kit::drawToWorld(1e12, 249);
  EXPECT_EQ(count(0, 10), W);
  for (int x = 0; x < W; ++x) ASSERT_EQ(pixel(x, 100), 10);
  // Lines that miss the page, from points beyond any int.
  paint(0, 0);
  kit::moveToWorld(-1e9, -1e9);
  kit::drawToWorld(-1e9, 1e9);
  kit::drawToWorld(-1e300, 1e300);
  kit::drawToWorld(NAN, 5);
  EXPECT_EQ(count(0, 10), 0);
  // The anti-diagonal between two such points touches the page at (0, 0) only.
  kit::moveToWorld(1e300, 1e300);
  kit::drawToWorld(-1e300, -1e300);
  EXPECT_EQ(count(0, 10), 1);
  EXPECT_EQ(pixel(0, 0), 10);
  paint(0, 0);
  // The graphics cursor ends at the last point: the polyline goes on.
  kit::moveToWorld(10, 339);  // screen (10, 10)
  kit::drawToWorld(20, 339);
  kit::drawToWorld(20, 329);
  EXPECT_EQ(count(0, 10), 21);
  EXPECT_EQ(pixel(20, 20), 10);
}

}  // namespace
}  // namespace kittest
