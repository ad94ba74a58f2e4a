// The glyph sheet tool and the committed sheet it made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/headless/headless.h"
#include "kit/host.h"
#include "kit/kit.h"
#include "screen/font.h"
#include "tools/fontsheet/sheet.h"

namespace fontsheet {
namespace {

std::string blankSource() { return formatSource(Font{}); }

Font loadCommittedSource() {
  std::string text, error;
  EXPECT_TRUE(readFile(FP_SOURCE_DIR "/assets/src/font14.txt", &text));
  Font font;
  EXPECT_TRUE(parseSource(text, &font, &error)) << error;
  return font;
}

Page loadCommittedSheet(std::vector<uint8_t>* bytes = nullptr) {
  std::string file, error;
  EXPECT_TRUE(readFile(FP_SOURCE_DIR "/assets/font14.pcx", &file));
  std::vector<uint8_t> data(file.begin(), file.end());
  Page page;
  EXPECT_TRUE(decodePcx(data, &page, &error)) << error;
  if (bytes) *bytes = data;
  return page;
}

std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(FontSource, RejectsMalformedBlocksNamingTheLine) {
  const std::string good = blankSource();
  const std::string row = std::string(16, '.');
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"wrong advance", replaceOnce(good, "char 65 'A' advance 10", "char 65 'A' advance 9"),
       "advance of character 65 must be 10"},
      {"code out of range", replaceOnce(good, "char 33 '!'", "char 32 ' '"), "out of range"},
      {"quote not the code", replaceOnce(good, "char 66 'B'", "char 66 'b'"), "does not match"},
      {"short row",
       replaceOnce(good, "char 33 '!' advance 4\n" + row,
                   "char 33 '!' advance 4\n" + row.substr(1)),
       "line 2: a glyph row has 16 columns"},
      {"foreign mark",
       replaceOnce(good, "char 33 '!' advance 4\n" + row,
                   "char 33 '!' advance 4\n" + row.substr(1) + "x"),
       "line 2: a glyph row holds only"},
      {"garbled header", replaceOnce(good, "char 34", "chr 34"), "expected \"char"},
      {"character missing", good.substr(0, good.find("char 126")), "character 126 is missing"},
      {"glyph cut short", good.substr(0, good.size() - 17 * 3), "cut short"},
      {"character twice", replaceOnce(good, "char 34 '\"' advance 7", "char 33 '!' advance 4"),
       "appears twice"},
  };
  for (const Case& c : cases) {
    Font font;
    std::string error;
    EXPECT_FALSE(parseSource(c.text, &font, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  Font font;
  std::string error;
  std::string crlf;
  for (char ch : "; comment\r\n" + good)
    crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_TRUE(parseSource(crlf, &font, &error)) << error;
}

// One 16-pixel row, colours chosen so each plane gets its own byte pattern:
// runs, a lone byte that looks like a count (0xC0 and up), and zero planes.
TEST(PcxEncoding, WritesPlanesOfOneScanLineAsSeparateRuns) {
  std::vector<uint8_t> pixels(16, 0);
  for (int x = 0; x < 8; ++x) pixels[x] = 11;  // planes 0, 1, 3: 0xFF then 0x00
  pixels[8] = 5;                               // planes 0, 2: bit 7 of byte two
  pixels[9] = 1;                               // plane 0: bit 6 too
  std::vector<uint8_t> pcx = encodePcx(pixels, 16, 1, 0, 0);
  const std::vector<uint8_t> data(pcx.begin() + 128, pcx.end());
  const std::vector<uint8_t> expected = {
      0xC1, 0xFF, 0xC1, 0xC0,  // plane 0: 0xFF 0xC0, both escaped
      0xC1, 0xFF, 0x00,        // plane 1: 0xFF 0x00
      0x00, 0x80,              // plane 2: 0x00 0x80
      0xC1, 0xFF, 0x00,        // plane 3: 0xFF 0x00
  };
  EXPECT_EQ(data, expected);

  std::vector<uint8_t> wide(200 * 2, 0);  // 200 zero pixels a row: 25 bytes, 26 a line
  pcx = encodePcx(wide, 200, 2, 0, 0);
  EXPECT_EQ(pcx[66] | (pcx[67] << 8), 26);  // bytes per line made even
  // Each plane of each line: one run of 26 zero bytes, never one run for more.
  std::vector<uint8_t> runs(pcx.begin() + 128, pcx.end());
  EXPECT_EQ(runs.size(), 2u * 4 * 2);
  for (size_t k = 0; k < runs.size(); k += 2) {
    EXPECT_EQ(runs[k], 0xC0 | 26);
    EXPECT_EQ(runs[k + 1], 0);
  }
  std::vector<uint8_t> long1(512, 0);  // 64 bytes a plane line: 63 + 1
  pcx = encodePcx(long1, 512, 1, 0, 0);
  EXPECT_EQ(std::vector<uint8_t>(pcx.begin() + 128, pcx.begin() + 131),
            (std::vector<uint8_t>{0xFF, 0x00, 0x00}));
}

TEST(CommittedSheet, HeaderIsAStandardEgaPicture) {
  std::vector<uint8_t> pcx;
  loadCommittedSheet(&pcx);
  ASSERT_GE(pcx.size(), 128u);
  auto word = [&](int at) { return pcx[at] | (pcx[at + 1] << 8); };
  EXPECT_EQ(pcx[0], 10);
  EXPECT_EQ(pcx[1], 5);
  EXPECT_EQ(pcx[2], 1);
  EXPECT_EQ(pcx[3], 1);
  EXPECT_EQ(pcx[65], 4);
  EXPECT_EQ(word(66) % 2, 0);
  EXPECT_GE(word(66) * 8, word(8) - word(4) + 1);
  // The picture's window covers the whole grid: x 1..128, y 5..198.
  EXPECT_LE(word(4), 1);
  EXPECT_LE(word(6), 5);
  EXPECT_GE(word(8), 128);
  EXPECT_GE(word(10), 198);
  EXPECT_EQ(std::vector<uint8_t>(pcx.begin() + 16 + 33, pcx.begin() + 16 + 36),
            (std::vector<uint8_t>{85, 255, 255}));  // colour 11, light cyan
}

// Blocks named by hand from the layout: column-major, 13 rows of 15 pixels.
TEST(CommittedSheet, EachGlyphSitsInTheBlockTheProgramCaptures) {
  Font font = loadCommittedSource();
  Page page = loadCommittedSheet();
  struct Case {
    char ch;
    int left, bottom;
  } cases[] = {{'!', 1, 18},   {'-', 1, 198}, {'.', 17, 18},  {'A', 33, 108},
               {'a', 65, 198}, {'b', 81, 18}, {'{', 97, 198}, {'~', 113, 48}};
  for (const Case& c : cases) {
    const Glyph& g = font[c.ch - kFirstCode];
    int ink = 0;
    for (int r = 0; r < kGlyphRows; ++r)
      for (int column = 0; column < kGlyphWidth; ++column) {
        bool on = page.at(c.left + column, c.bottom - 13 + r) == kInkColour;
        EXPECT_EQ(on, g.ink(column, r)) << c.ch << " row " << r << " column " << column;
        ink += on;
      }
    EXPECT_GT(ink, 0) << c.ch;
  }
}

// The program's own path: the kit shows the sheet on a page and captures
// each glyph as a mono bitmap at its block's lower-left pixel.
TEST(CommittedSheet, KitCapturesEveryGlyphOfTheSource) {
  Font font = loadCommittedSource();
  kit::HeadlessHost host;
  kit::setHost(&host);
  kit::setVideoMode(kit::kGraphicsMode);
  kit::setPage(1);
  kit::setColor(kInkColour);
  kit::fillRect(0, 639, 0, 349);  // ink everywhere the picture does not cover
  ASSERT_EQ(kit::showPcx(FP_SOURCE_DIR "/assets/font14.pcx", 1), 0);
  for (int i = 0; i < kGlyphCount; ++i) {
    uint8_t bitmap[28] = {};
    kit::moveTo(blockLeft(i), blockBottom(i));
    kit::getMonoBitmap(bitmap, 2, kGlyphRows);
    for (int r = 0; r < kGlyphRows; ++r) {
      uint16_t captured = static_cast<uint16_t>(bitmap[2 * r] << 8 | bitmap[2 * r + 1]);
      EXPECT_EQ(captured, font[i].rows[kGlyphRows - 1 - r])
          << "'" << static_cast<char>(kFirstCode + i) << "' row " << kGlyphRows - 1 - r;
    }
  }
  kit::setHost(nullptr);
}

TEST(CommittedSheet, InkKeepsToBlocksAndAdvances) {
  std::vector<std::string> faults = checkSheet(loadCommittedSheet());
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(SheetCheck, FindsInkOutsideBlocksAndOverTheSpacingColumn) {
  Page page;
  page.width = 640;
  page.height = 350;
  page.pixels.assign(640 * 350, 0);
  EXPECT_TRUE(checkSheet(page).empty());
  auto set = [&](int x, int y, uint8_t colour) { page.pixels[y * 640 + x] = colour; };
  set(1, 5, kInkColour);  // top-left of '!': fine
  set(2, 18, 3);          // another colour is background
  set(8 * 16 + 1, 5, 7);  // right of the grid, not ink
  EXPECT_TRUE(checkSheet(page).empty());
  set(0, 10, kInkColour);        // left of the grid
  set(5, 19, kInkColour);        // the spare row under '!'
  set(113, 50, kInkColour);      // column 7, row 3: no character
  set(33 + 9, 100, kInkColour);  // 'A' (advance 10), column 9
  std::vector<std::string> faults = checkSheet(page);
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_NE(faults[0].find("(0, 10) outside"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("(5, 19) outside"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("(113, 50) outside"), std::string::npos) << faults[2];
  EXPECT_NE(faults[3].find("column 9 of 'A'"), std::string::npos) << faults[3];
}

// The lettering's vertical metrics: a common baseline on row 10, capitals
// and ascenders from row 1, the x-height from row 4, descenders below.
int topRow(const Glyph& g) {
  for (int r = 0; r < kGlyphRows; ++r)
    if (g.rows[r]) return r;
  return -1;
}
int bottomRow(const Glyph& g) {
  for (int r = kGlyphRows - 1; r >= 0; --r)
    if (g.rows[r]) return r;
  return -1;
}

TEST(CommittedSource, LettersShareBaselineAndHeights) {
  Font font = loadCommittedSource();
  const std::string capitals = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789";
  const std::string ascenders = "bdhkl";
  const std::string xHeight = "acemnorsuvwxz";
  const std::string descenders = "gpqy";
  auto glyph = [&](char c) { return font[c - kFirstCode]; };
  for (char c : capitals + ascenders + xHeight) EXPECT_EQ(bottomRow(glyph(c)), 10) << c;
  for (char c : capitals + ascenders) EXPECT_EQ(topRow(glyph(c)), 1) << c;
  for (char c : xHeight + descenders) EXPECT_EQ(topRow(glyph(c)), 4) << c;
  for (char c : descenders + "j") EXPECT_GE(bottomRow(glyph(c)), 12) << c;
  EXPECT_EQ(topRow(glyph('Q')), 1);
  EXPECT_GE(bottomRow(glyph('Q')), 11);
}

}  // namespace
}  // namespace fontsheet
