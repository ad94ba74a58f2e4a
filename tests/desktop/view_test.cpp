// How a window shows the page: the arithmetic of the picture and its pixels.
#include "kit/present/view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/host.h"
#include "kit/kit.h"

namespace kit::present {
namespace {

TEST(WindowView, LayoutKeepsFourByThreeAndPicksWholePrescaleFactors) {
  struct Case {
    int outW, outH, maxTexture;
    int x, y, w, h, sx, sy;
  };
  const Case cases[] = {
      {1280, 960, 0, 0, 0, 1280, 960, 2, 3},    // the default window
      {1600, 900, 0, 200, 0, 1200, 900, 2, 3},  // wide: bars left and right
      {800, 1000, 0, 0, 200, 800, 600, 2, 2},   // tall: bars above and below
      {640, 480, 0, 0, 0, 640, 480, 1, 2},
      {3840, 2160, 0, 480, 0, 2880, 2160, 5, 7},     // full screen on a large monitor
      {3840, 2160, 2048, 480, 0, 2880, 2160, 3, 5},  // capped by the texture size
      {16000, 12000, 0, 0, 0, 16000, 12000, 8, 8},   // capped by the prescale limit
      {100, 100, 0, 0, 12, 100, 75, 1, 1},           // smaller than the page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    const ViewLayout l = layoutView(c.outW, c.outH, c.maxTexture);
    EXPECT_EQ(l.x, c.x);
    EXPECT_EQ(l.y, c.y);
    EXPECT_EQ(l.width, c.w);
    EXPECT_EQ(l.height, c.h);
    EXPECT_EQ(l.scaleX, c.sx);
    EXPECT_EQ(l.scaleY, c.sy);
  }
  const ViewLayout empty = layoutView(0, 0, 0);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.scaleX, 1);
}

TEST(WindowView, WindowPointsMapBackToThePageThroughTheBars) {
  struct Case {
    int outW, outH, ox, oy, px, py;
  };
  const Case cases[] = {
      {1280, 960, 0, 0, 0, 0},
      {1280, 960, 1279, 959, 639, 349},
      {1280, 960, 640, 480, 320, 175},
      {1280, 960, 1, 2, 0, 0},
      {1280, 960, 2, 3, 1, 1},        // a page pixel is 2 x 2.74 output pixels
      {1600, 900, 100, 450, 0, 175},  // left bar: the page's left edge
      {1600, 900, 1500, 450, 639, 175},
      {1600, 900, 201, 0, 0, 0},  // just inside: still column 0
      {1600, 900, 202, 0, 1, 0},
      {1280, 960, -50, -9000, 0, 0},  // far outside, negative
      {1280, 960, 99999, 99999, 639, 349},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ox) + "," + std::to_string(c.oy) + " in " +
                 std::to_string(c.outW) + "x" + std::to_string(c.outH));
    int px = -1;
    int py = -1;
    outputToPage(layoutView(c.outW, c.outH, 0), c.ox, c.oy, &px, &py);
    EXPECT_EQ(px, c.px);
    EXPECT_EQ(py, c.py);
  }
}

TEST(WindowView, DefaultWindowFitsTheDesktopAtFourByThree) {
  struct Case {
    int usableW, usableH, w, h;
  };
  const Case cases[] = {
      {0, 0, 1280, 960},      {1920, 1080, 1280, 960}, {1366, 738, 984, 738},
      {1024, 768, 1024, 768}, {800, 1000, 800, 600},
  };
  for (const Case& c : cases) {
    int w = 0;
    int h = 0;
    defaultWindowSize(c.usableW, c.usableH, &w, &h);
    EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
  }
}

TEST(WindowView, PixelsTakeTheEgaPaletteAndKeepTheRowPitch) {
  std::vector<uint8_t> page(static_cast<size_t>(kPageWidth) * kPageHeight);
  for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>((i * 7 + i / 640) % 256);
  for (int i = 0; i < 16; ++i) page[i] = static_cast<uint8_t>(0xF0 | i);
  const size_t pitch = kPageWidth + 3;  // rows of a locked texture may be wider
  const uint32_t untouched = 0x12345678;
  using Convert = void (*)(const uint8_t*, uint32_t*, size_t);
  const Convert converters[] = {indicesToArgb, indicesToArgbPortable};
  for (Convert convert : converters) {
    std::vector<uint32_t> out(pitch * kPageHeight, untouched);
    convert(page.data(), out.data(), pitch);
    // Every pixel its colour, only the low 4 bits of an index counting; the
    // padding at the end of each row left alone.
    size_t wrong = 0;
    for (int y = 0; y < kPageHeight; ++y) {
      for (int x = 0; x < kPageWidth; ++x) {
        const uint8_t index = page[static_cast<size_t>(y) * kPageWidth + x];
        if (out[y * pitch + x] != (0xFF000000u | kEgaPalette[index & 15])) ++wrong;
      }
      for (size_t x = kPageWidth; x < pitch; ++x) {
        if (out[y * pitch + x] != untouched) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0u) << (convert == indicesToArgb ? "indicesToArgb" : "portable");
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[6], 0xFFAA5500u);  // brown, not dark yellow
    EXPECT_EQ(out[9], 0xFF5555FFu);
    EXPECT_EQ(out[15], 0xFFFFFFFFu);
  }
}

}  // namespace
}  // namespace kit::present
