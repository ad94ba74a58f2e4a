// Pages, rectangles, boxes, the copy from the hidden page, mono bitmaps and
// text in the 8 x 14 grid.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "tests/kit_fixture.h"

namespace kittest {
namespace {

constexpr int W = kit::kPageWidth;
constexpr int H = kit::kPageHeight;

using DrawTest = KitTest;

// Page 0 as it should be after a clipped fill of x1..x2 by y1..y2: computed
// pixel by pixel, independently of the kit's row clipping.
std::vector<uint8_t> expectedFill(std::vector<uint8_t> page, long x1, long x2, long y1, long y2,
                                  uint8_t c) {
  for (long y = 0; y < H; ++y) {
    for (long x = 0; x < W; ++x) {
      if (x >= x1 && x <= x2 && y >= y1 && y <= y2) page[y * W + x] = c;
    }
  }
  return page;
}

TEST_F(DrawTest, VideoModeStartsAndResetsTheState) {
  kit::setHost(&host_);
  EXPECT_EQ(kit::getVideoMode(), 3);
  EXPECT_EQ(kit::testMode(16, 2), 1);
  EXPECT_EQ(kit::testMode(16, 3), 0);
  kit::setVideoMode(16);
  EXPECT_TRUE(host_.screenOpen());
  kit::setPage(1);
  kit::setHiddenPage(1);
  kit::setColor(0x2B);  // low four bits only
  EXPECT_EQ(kit::getColor(), 11);
  kit::fillRect(0, 639, 0, 349);
  kit::setPage(0);
  kit::fillRect(10, 20, 10, 20);
  kit::setPage(7);  // ignored
  EXPECT_EQ(kit::activePage(), 0);
  kit::setBoxDepth(5, 5);

  kit::setVideoMode(16);
  EXPECT_EQ(kit::getMaxX(), 639);
  EXPECT_EQ(kit::getMaxY(), 349);
  EXPECT_EQ(kit::activePage(), 0);
  EXPECT_EQ(kit::hiddenPage(), 0);
  EXPECT_EQ(kit::visualPage(), 0);
  EXPECT_EQ(kit::getColor(), 0);
  EXPECT_EQ(count(0, 0), W * H);
  EXPECT_EQ(count(1, 0), W * H);
  kit::setColor(kit::kRed);
  kit::drawBox(0, 9, 0, 9);  // depth back to 1 by 1
  EXPECT_EQ(count(0, 4), 36);

  kit::setVideoMode(3);
  EXPECT_FALSE(host_.screenOpen());
  EXPECT_EQ(kit::getVideoMode(), 3);
}

TEST(DrawNoDisplay, GraphicsModeUnavailableWithoutDisplay) {
  kit::HeadlessOptions options;
  options.ega = false;
  kit::HeadlessHost host(options);
  kit::setHost(&host);
  EXPECT_EQ(kit::testMode(16, 2), 0);
  EXPECT_EQ(kit::testMode(3, 1), 1);
  kit::setHost(nullptr);
}

TEST_F(DrawTest, RestoreRectWidensToWholeGroupsOfEight) {
  struct Case {
    int x1, x2, y1, y2;
    int left, right, top, bottom;  // the columns and rows that change
  } cases[] = {
      {0, 639, 39, 349, 0, 639, 39, 349},  // the work area
      {9, 9, 5, 5, 8, 15, 5, 5},           // one pixel: its group
      {7, 8, 0, 3, 0, 15, 0, 3},           // across a boundary: two groups
      {13, 30, 100, 120, 8, 31, 100, 120},
      {-9, 3, 0, 0, 0, 7, 0, 0},    // floor division: -9 -> -16, clipped
      {-1, -1, 0, 0, 0, -1, 0, 0},  // the group -8..-1: nothing on page
      {633, 700, 340, 400, 632, 639, 340, 349},
      {20, 10, 0, 5, 0, -1, 0, -1},  // x1 > x2 after widening: nothing
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX, 0, 639, 0, 349},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + ".." + std::to_string(c.x2));
    paint(0, 1);
    paint(1, 2);
    kit::setPage(0);
    kit::setHiddenPage(1);
    kit::restoreRect(c.x1, c.x2, c.y1, c.y2);
    EXPECT_EQ(page(0),
              expectedFill(std::vector<uint8_t>(W * H, 1), c.left, c.right, c.top, c.bottom, 2));
    EXPECT_EQ(count(1, 2), W * H);  // the source is left alone
  }
}

TEST_F(DrawTest, FillRectAndDrawBoxClipAtEveryEdge) {
  struct Case {
    int x1, x2, y1, y2;
  } rects[] = {
      {0, 639, 0, 349},
      {-5, 3, -5, 3},
      {636, 700, 346, 360},
      {-100, 1000, 100, 101},
      {300, 301, -50, 500},
      {640, 700, 0, 10},
      {-20, -1, 0, 10},
      {0, 10, 350, 400},
      {0, 10, -30, -1},
      {5, 4, 0, 10},
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
      {INT_MAX - 3, INT_MAX, 0, 5},
      {0, 5, INT_MIN, INT_MIN + 2},
  };
  struct Depth {
    int rows, columns;
  } depths[] = {{1, 1}, {2, 3}, {0, -4}, {INT_MAX, INT_MAX}};
  for (const auto& r : rects) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.x2) + "," + std::to_string(r.y1) +
                 "," + std::to_string(r.y2));
    paint(0, 0);
    kit::setColor(kit::kLightBlue);
    kit::fillRect(r.x1, r.x2, r.y1, r.y2);
    EXPECT_EQ(page(0), expectedFill(std::vector<uint8_t>(W * H, 0), r.x1, r.x2, r.y1, r.y2, 9));

    for (const auto& d : depths) {
      paint(0, 0);
      kit::setBoxDepth(d.rows, d.columns);
      kit::drawBox(r.x1, r.x2, r.y1, r.y2);
      // The outline, inside the bounds: the rectangle less its inner part.
      const long rows = d.rows < 1 ? 1 : d.rows;
      const long columns = d.columns < 1 ? 1 : d.columns;
      std::vector<uint8_t> want =
          expectedFill(std::vector<uint8_t>(W * H, 0), r.x1, r.x2, r.y1, r.y2, 9);
      want = expectedFill(want, long{r.x1} + columns, long{r.x2} - columns, long{r.y1} + rows,
                          long{r.y2} - rows, 0);
      EXPECT_EQ(page(0), want) << "depth " << d.rows << " by " << d.columns;
    }
  }
}

TEST_F(DrawTest, DrawBoxUsesRowsForTopAndBottomColumnsForSides) {
  kit::setColor(kit::kLightGrey);
  kit::setBoxDepth(2, 3);
  kit::drawBox(10, 20, 30, 40);
  const char* want[] = {
      // x 9..21 on rows 29..41
      ".............",  //
      ".XXXXXXXXXXX.",  //
      ".XXXXXXXXXXX.",  //
      ".XXX.....XXX.",  //
      ".XXX.....XXX.",  //
      ".XXX.....XXX.",  //
      ".XXX.....XXX.",  //
      ".XXX.....XXX.",  //
      ".XXX.....XXX.",  //
      ".XXX.....XXX.",  //
      ".XXXXXXXXXXX.",  //
      ".XXXXXXXXXXX.",  //
      ".............",  //
  };
  for (int r = 0; r < 13; ++r) {
    std::string got;
    for (int c = 0; c < 13; ++c) got += pixel(9 + c, 29 + r) == 7 ? 'X' : '.';
    EXPECT_EQ(got, want[r]) << "row " << 29 + r;
  }
  EXPECT_EQ(count(0, 7), 11 * 11 - 5 * 7);
}

TEST_F(DrawTest, MonoBitmapCapturedAndDrawnBack) {
  // A pattern in colour 5 over a background of 3 with stray 6s.
  paint(0, 3);
  for (int y = 100; y < 114; ++y) {
    for (int x = 200; x < 216; ++x) {
      const uint8_t c = ((x * 7 + y * 3) % 5 == 0) ? 5 : ((x + y) % 3 == 0 ? 6 : 3);
      kit::mutablePagePixels(0)[y * W + x] = c;
    }
  }
  kit::setColor(kit::kMagenta);
  kit::moveTo(200, 113);  // lower-left pixel
  uint8_t bits[28];
  kit::getMonoBitmap(bits, 2, 14);
  // Bottom row first, most significant bit leftmost.
  for (int r = 0; r < 14; ++r) {
    for (int c = 0; c < 16; ++c) {
      const bool set = bits[r * 2 + c / 8] & (0x80 >> (c % 8));
      EXPECT_EQ(set, pixel(200 + c, 113 - r) == 5) << r << "," << c;
    }
  }
  const std::vector<uint8_t> before = page(0);
  kit::setPage(1);
  paint(1, 8);
  kit::setColor(kit::kMagenta);
  kit::moveTo(200, 113);
  kit::drawMonoBitmap(bits, 2, 14);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const uint8_t want = before[y * W + x] == 5 ? 5 : 8;  // 0 bits leave the page
      ASSERT_EQ(pixel(1, x, y), want) << x << "," << y;
    }
  }
}

TEST_F(DrawTest, MonoBitmapsClipAndReadOffPagePixelsAsZero) {
  std::vector<uint8_t> full(4 * 20, 0xFF);
  struct Case {
    int x, y;
  } at[] = {{-10, 5},   {630, 5},  {300, 10},          {300, 355},         {-40, 5},
            {640, 100}, {300, -1}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {620, 349}};
  for (const Case& c : at) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    paint(0, 0);
    kit::setColor(kit::kLightRed);
    kit::moveTo(c.x, c.y);
    kit::drawMonoBitmap(full.data(), 4, 20);  // 32 x 20, lower-left at the cursor
    EXPECT_EQ(page(0), expectedFill(std::vector<uint8_t>(W * H, 0), c.x, long{c.x} + 31,
                                    long{c.y} - 19, c.y, 12));
    // Captured back: 1 exactly where the page held the block.
    std::vector<uint8_t> got(4 * 20, 0xAA);
    kit::getMonoBitmap(got.data(), 4, 20);
    for (int r = 0; r < 20; ++r) {
      for (int col = 0; col < 32; ++col) {
        const long x = long{c.x} + col, y = long{c.y} - r;
        const bool on = x >= 0 && x < W && y >= 0 && y < H;
        ASSERT_EQ(bool(got[r * 4 + col / 8] & (0x80 >> (col % 8))), on) << r << "," << col;
      }
    }
  }
}

// The cells of the 8 x 14 grid that `text` should cover, drawn glyph by glyph
// from the font table.
void drawCellReference(std::vector<uint8_t>* page, int row, int column, unsigned char ch,
                       uint8_t c) {
  for (int r = 0; r < 14; ++r) {
    for (int b = 0; b < 8; ++b) {
      if (kit::kFont8x14[ch][r] & (0x80 >> b)) (*page)[(row * 14 + r) * W + column * 8 + b] = c;
    }
  }
}

TEST_F(DrawTest, DrawTextWrapsAfterColumn79AndLeavesTheBackground) {
  paint(0, 6);
  std::vector<uint8_t> want = page(0);
  kit::setColor(kit::kWhite);
  kit::locateText(2, 77);
  const char text[] = "AB\0C\xDBx";  // a NUL is a character like any other
  kit::drawText(text, 6);
  const int cells[][2] = {{2, 77}, {2, 78}, {2, 79}, {3, 0}, {3, 1}, {3, 2}};
  for (int i = 0; i < 6; ++i) {
    drawCellReference(&want, cells[i][0], cells[i][1], static_cast<unsigned char>(text[i]), 15);
  }
  EXPECT_EQ(page(0), want);
  // 219 fills its cell; the text cursor ends after the last character.
  for (int r = 0; r < 14; ++r) {
    for (int b = 0; b < 8; ++b) EXPECT_EQ(pixel(8 + b, 42 + r), 15);
  }
  kit::drawText("y", 1);
  drawCellReference(&want, 3, 3, 'y', 15);
  EXPECT_EQ(page(0), want);
}

TEST_F(DrawTest, DrawTextOffThePageDrawsNothingThere) {
  kit::setColor(kit::kWhite);
  kit::locateText(24, 79);  // the last cell (rows 336..349), then off the bottom
  kit::drawText("\xDB\xDB", 2);
  EXPECT_EQ(count(0, 15), 8 * 14);
  EXPECT_EQ(pixel(632, 336), 15);
  struct Case {
    int row, column, cells;  // cells of the three that land on the page
  } cases[] = {{-1, 0, 0},           {25, 5, 0}, {0, -3, 0},
               {0, -2, 1},           {0, 80, 2}, {INT_MAX, INT_MAX, 0},
               {INT_MIN, INT_MIN, 0}};
  for (const Case& c : cases) {
    paint(0, 0);
    kit::locateText(c.row, c.column);
    kit::drawText("\xDB\xDB\xDB", 3);
    EXPECT_EQ(count(0, 15), c.cells * 8 * 14) << c.row << "," << c.column;
  }
  paint(0, 0);
  kit::locateText(-1, 79);  // wraps onto row 0
  kit::drawText("\xDB\xDB", 2);
  EXPECT_EQ(count(0, 15), 8 * 14);
  EXPECT_EQ(pixel(0, 0), 15);
}

}  // namespace
}  // namespace kittest
