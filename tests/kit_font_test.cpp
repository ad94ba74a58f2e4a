// The 8 x 14 font against its golden picture, and the PNG files of pages.
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/headless/png.h"
#include "tests/kit_fixture.h"

namespace kittest {
namespace {

using FontTest = KitTest;

TEST_F(FontTest, FontMatchesItsGoldenPicture) {
  // All 256 characters in a 16 x 16 grid, each in every other cell, colour 15
  // on blue: character 16 * r + c at row r, column 2 * c + 1.
  constexpr int kW = 264, kH = 16 * 14;
  kit::setColor(kit::kBlue);
  kit::fillRect(0, kW - 1, 0, kH - 1);
  kit::setColor(kit::kWhite);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      const char ch = static_cast<char>(16 * r + c);
      kit::locateText(r, 2 * c + 1);
      kit::drawText(&ch, 1);
    }
  }
  std::vector<uint8_t> grid;
  for (int y = 0; y < kH; ++y) {
    const uint8_t* row = kit::pagePixels(0) + y * kit::kPageWidth;
    grid.insert(grid.end(), row, row + kW);
  }
  const std::string golden = std::string(FP_SOURCE_DIR) + "/tests/golden/kit_font8x14.png";
  const char* update = std::getenv("FP_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(kit::writeIndexedPng(golden, grid.data(), kW, kH));
  }
  std::vector<uint8_t> want;
  int w = 0, h = 0;
  ASSERT_TRUE(kit::readIndexedPng(golden, &want, &w, &h))
      << golden << " is missing: run with FP_UPDATE_GOLDENS=1";
  ASSERT_EQ(std::pair(w, h), std::pair(kW, kH));
  EXPECT_EQ(grid, want) << "the font differs from " << golden;

  // What the program relies on whatever the picture: blank 0 and 32, full 219.
  for (int r = 0; r < 14; ++r) {
    EXPECT_EQ(kit::kFont8x14[0][r], 0);
    EXPECT_EQ(kit::kFont8x14[32][r], 0);
    EXPECT_EQ(kit::kFont8x14[219][r], 0xFF);
  }
}

TEST(PngFiles, PageSurvivesTheRoundTrip) {
  std::vector<uint8_t> px(kit::kPageWidth * kit::kPageHeight);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 7 + i / 640) % 16);
  const std::string path = std::string(FP_BINARY_DIR) + "/kit_png_roundtrip.png";
  ASSERT_TRUE(kit::writeIndexedPng(path, px.data(), kit::kPageWidth, kit::kPageHeight));
  std::vector<uint8_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(kit::readIndexedPng(path, &back, &w, &h));
  EXPECT_EQ(std::pair(w, h), std::pair(kit::kPageWidth, kit::kPageHeight));
  EXPECT_EQ(back, px);

  EXPECT_FALSE(kit::readIndexedPng(path + ".missing", &back, &w, &h));
  EXPECT_FALSE(kit::readIndexedPng(std::string(FP_SOURCE_DIR) + "/CMakeLists.txt", &back, &w, &h));
  EXPECT_FALSE(kit::writeIndexedPng(std::string(FP_BINARY_DIR) + "/no/such/dir/x.png", px.data(),
                                    kit::kPageWidth, kit::kPageHeight));
}

}  // namespace
}  // namespace kittest
