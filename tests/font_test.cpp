/*
 * Checks how the screen font measures and draws text. The width, centring and row tests compare
 * results with fixed numbers and set up no display. The capture test loads the font on a headless
 * one, redraws each glyph on page 0 and compares it pixel by pixel with the sheet left on page 1.
 */
#include "screen/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/kit.h"
#include "program_support.h"
#include "shared/program_state.h"

namespace {

struct WidthCase {
  const char* text;
  int width;
};

class StringWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(StringWidth, SumsTheAdvances) {
  EXPECT_EQ(fp::stringWidth(GetParam().text), GetParam().width) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, StringWidth,
                         testing::Values(WidthCase{"Yes", 28}, WidthCase{"", 0}, WidthCase{" ", 8},
                                         WidthCase{"Exit to DOS (y/n)?", 135},
                                         WidthCase{"\x7f\x80\xff\x01", 32},
                                         WidthCase{"Fingerpalaver", 97}, WidthCase{"W~", 28}));

struct CentreCase {
  const char* text;
  int x1, x2, x;
};

class CentreX : public testing::TestWithParam<CentreCase> {};

// The span's middle and half the text width are each truncated before subtracting: 640/2 - 135/2 =
// 320 - 67 = 253, where halving the difference once would give 252.
TEST_P(CentreX, HalvesTruncateSeparately) {
  const CentreCase& c = GetParam();
  EXPECT_EQ(fp::centreX(c.text, c.x1, c.x2), c.x) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, CentreX,
                         testing::Values(CentreCase{"Yes", 0, 639, 305},
                                         CentreCase{"Yes", 265, 265, 251},
                                         CentreCase{"Exit to DOS (y/n)?", 210, 430, 253},
                                         CentreCase{"", -3, 0, -1},         // toward zero
                                         CentreCase{"!", -10, -10, -12}));  // -10 - 4/2

TEST(FontText, FirstNonBlankAndRows) {
  EXPECT_EQ(fp::firstNonBlank("   Exit"), 'E');
  EXPECT_EQ(fp::firstNonBlank("    "), 0);
  EXPECT_EQ(fp::firstNonBlank(""), 0);
  // Control bytes and those from 0x80 up are skipped like blanks, but 127 below counts as a
  // character.
  EXPECT_EQ(fp::firstNonBlank("\x80\xfe\x01q"), 'q');
  EXPECT_EQ(fp::firstNonBlank("\x7f"), 127);
  fp::screen.fontHeight = 14;
  EXPECT_EQ(fp::textRows(3), 42);
}

// Every glyph drawn back from the store is the ink of its block on the sheet.
TEST(FontCapture, GlyphsComeBackFromTheirBlocks) {
  fptest::ScratchDir dir;
  dir.copyAsset("font14.pcx");
  fptest::HeadlessScope kit;
  kit::setVideoMode(16);
  kit::setHiddenPage(1);
  fp::screen = fp::Screen{};
  fp::screen.visualPage = 0;
  fp::screen.hiddenPage = 1;
  fp::loadFont();
  EXPECT_EQ(kit::activePage(), 1);
  EXPECT_EQ(kit::getColor(), 11);
  int inked = 0;
  for (int i = 0; i < fp::kGlyphCount; ++i) {
    // Blocks fill columns of 13: 'A' is glyph 32, so column 2, row 6, which gives left 33 and
    // bottom 108.
    const int left = 16 * (i / 13) + 1;
    const int bottom = 15 * (i % 13) + 18;
    kit::setPage(0);
    // Without this the previous glyph's ink would still be there and fail the comparison.
    kit::erasePage();
    const char text[2] = {static_cast<char>(33 + i), 0};
    kit::setColor(kit::kLightCyan);
    fp::drawString(text, left, bottom);
    int ink = 0;
    // The block and a margin around it: nothing may be drawn outside.
    for (int y = std::max(0, bottom - 40); y <= std::min(349, bottom + 20); ++y) {
      for (int x = std::max(0, left - 20); x <= left + 40; ++x) {
        const bool inBlock = x >= left && x < left + 16 && y > bottom - 14 && y <= bottom;
        // Sheet ink outside the block belongs to neighbouring glyphs, so page 0 must be blank
        // there.
        const bool sheetInk = inBlock && fptest::pixel(1, x, y) == 11;
        ASSERT_EQ(fptest::pixel(0, x, y) == 11, sheetInk)
            << "glyph " << 33 + i << " at " << x << "," << y;
        ink += sheetInk;
      }
    }
    // A glyph blank on both pages would pass the comparison, so inked ones are counted.
    inked += ink > 0;
  }
  EXPECT_EQ(inked, fp::kGlyphCount);  // the sheet has a glyph for every character
  fp::releaseFont();
}

}  // namespace
