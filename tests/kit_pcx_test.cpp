// PCX pictures: the three kinds the kit shows, and files it must refuse.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/kit_fixture.h"

namespace kittest {
namespace {

constexpr int W = kit::kPageWidth;

// Writes a PCX file of `bits` bits in `planes` planes whose pixel (x, y) has
// the colour index colourAt(x, y), run-length encoded as ZSoft describes
// (runs may go on from one line into the next when `crossLines` is set).
struct PcxPicture {
  int xMin = 0, yMin = 0, width = 1, height = 1;
  int bits = 1, planes = 4;
  int bytesPerLine = 0;  // 0: the least even count that holds a line
  bool crossLines = false;
  uint8_t (*colourAt)(int x, int y) = nullptr;

  std::vector<uint8_t> encode() const {
    const int bpl = bytesPerLine != 0 ? bytesPerLine : ((width * bits + 15) / 16) * 2;
    std::vector<uint8_t> out(128, 0);
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = static_cast<uint8_t>(bits);
    auto put16 = [&](int at, int v) {
      out[at] = static_cast<uint8_t>(v & 255);
      out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    put16(4, xMin);
    put16(6, yMin);
    put16(8, xMin + width - 1);
    put16(10, yMin + height - 1);
    out[65] = static_cast<uint8_t>(planes);
    put16(66, bpl);
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
      for (int p = 0; p < planes; ++p) {
        std::vector<uint8_t> line(static_cast<size_t>(bpl), 0);
        for (int x = 0; x < width; ++x) {
          const uint8_t c = colourAt(x, y);
          if (bits == 8) {
            line[x] = c;
          } else if ((c >> p) & 1) {
            line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
          }
        }
        raw.insert(raw.end(), line.begin(), line.end());
      }
      if (!crossLines) {
        rle(raw, &out);
        raw.clear();
      }
    }
    rle(raw, &out);
    return out;
  }

  static void rle(const std::vector<uint8_t>& raw, std::vector<uint8_t>* out) {
    for (size_t i = 0; i < raw.size();) {
      size_t run = 1;
      while (i + run < raw.size() && run < 63 && raw[i + run] == raw[i]) ++run;
      if (run > 1 || (raw[i] & 0xC0) == 0xC0) {
        out->push_back(static_cast<uint8_t>(0xC0 | run));
      }
      out->push_back(raw[i]);
      i += run;
    }
  }
};

class PcxTest : public KitTest {
 protected:
  // Each test writes under its own name: ctest runs the tests of this file
  // side by side, and two of them writing "empty" at once would read each
  // other's bytes.
  std::string path(const std::string& name) {
    const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return std::string(FP_BINARY_DIR) + "/kit_pcx_" + test + "_" + name + ".pcx";
  }
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string p = path(name);
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  // Page 0 must hold the picture at its place, clipped, and 7 elsewhere.
  void expectShown(const PcxPicture& pic, uint8_t (*want)(int x, int y)) {
    for (int y = 0; y < kit::kPageHeight; ++y) {
      for (int x = 0; x < W; ++x) {
        const bool inside =
            x >= pic.xMin && x < pic.xMin + pic.width && y >= pic.yMin && y < pic.yMin + pic.height;
        const uint8_t c = inside ? want(x - pic.xMin, y - pic.yMin) : 7;
        ASSERT_EQ(pixel(0, x, y), c) << x << "," << y;
      }
    }
  }
};

uint8_t pattern(int x, int y) { return static_cast<uint8_t>((x / 3 + y * 5 + (x * y) % 7) & 15); }
uint8_t patternLow(int x, int y) { return pattern(x, y) & 1 ? 15 : 0; }
uint8_t bytePattern(int x, int y) { return static_cast<uint8_t>(x * 37 + y * 11); }
uint8_t byteLow(int x, int y) { return bytePattern(x, y) & 15; }
uint8_t solid(int, int) { return 13; }

TEST_F(PcxTest, ShowsEachKindAtItsHeaderPositionClipped) {
  struct Case {
    const char* name;
    PcxPicture pic;
    uint8_t (*want)(int x, int y);
  } cases[] = {
      {"ega", {100, 50, 37, 9, 1, 4, 0, false, pattern}, pattern},
      {"ega_cross", {3, 4, 90, 30, 1, 4, 0, true, pattern}, pattern},
      {"ega_clipped", {620, 340, 45, 20, 1, 4, 0, false, pattern}, pattern},
      {"ega_wide_lines", {0, 0, 20, 5, 1, 4, 8, false, solid}, solid},
      {"mono", {7, 300, 75, 12, 1, 1, 0, false, pattern}, patternLow},
      {"bytes", {630, 0, 33, 40, 8, 1, 0, true, bytePattern}, byteLow},
      {"far_away", {4000, 4000, 10, 10, 1, 4, 0, false, pattern}, pattern},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paint(0, 7);
    EXPECT_EQ(kit::showPcx(write(c.name, c.pic.encode()).c_str(), 1), 0);
    expectShown(c.pic, c.want);
  }
}

TEST_F(PcxTest, RefusesWhatItCannotShow) {
  PcxPicture good{10, 10, 40, 20, 1, 4, 0, false, pattern};
  const std::vector<uint8_t> bytes = good.encode();
  auto changed = [&](int at, uint8_t v) {
    std::vector<uint8_t> b = bytes;
    b[at] = v;
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"not_pcx", changed(0, 'B')},
      {"not_rle", changed(2, 0)},
      {"four_bits", changed(3, 4)},
      {"two_planes", changed(65, 2)},
      {"short_lines", changed(66, 2)},  // 2 bytes cannot hold 40 pixels
      {"zero_lines", changed(66, 0)},
      {"inverted", changed(8, 0)},  // xMax below xMin
      {"header_only", {bytes.begin(), bytes.begin() + 128}},
      {"short_header", {bytes.begin(), bytes.begin() + 60}},
      {"empty", {}},
      {"cut_short", {bytes.begin(), bytes.end() - 9}},
      {"cut_in_run", {bytes.begin(), bytes.begin() + 129}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paint(0, 7);
    EXPECT_EQ(kit::showPcx(write(c.name, c.bytes).c_str(), 0), 2);
  }
  EXPECT_EQ(kit::showPcx(path("no_such_file").c_str(), 0), 1);
  EXPECT_EQ(kit::showPcx(FP_BINARY_DIR, 0), 2);  // a directory opens but does not read
}

TEST_F(PcxTest, HostileHeaderStaysInsideItsBuffers) {
  // Widest lines and highest picture a header can state, with data for a
  // few lines only: the kit draws what it decoded and stops at the end.
  std::vector<uint8_t> bytes(128, 0);
  {
    std::vector<uint8_t> h = PcxPicture{0, 0, 8, 8, 8, 1, 0, false, solid}.encode();
    std::copy(h.begin(), h.begin() + 128, bytes.begin());
  }
  bytes[8] = 0xFE;  // x 0..65534, y 0..65535, 65535 bytes a line
  bytes[9] = bytes[10] = bytes[11] = 0xFF;
  bytes[66] = bytes[67] = 0xFF;
  for (int i = 0; i < 2 * 65535 / 63 + 10; ++i) {
    bytes.push_back(0xFF);  // runs of 63 bytes of colour 13
    bytes.push_back(13);
  }
  paint(0, 7);
  EXPECT_EQ(kit::showPcx(write("hostile", bytes).c_str(), 0), 2);
  // Two whole lines were decoded and drawn, clipped to the page.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < W; ++x) ASSERT_EQ(pixel(0, x, y), y < 2 ? 13 : 7) << x << "," << y;
  }
}

// The bytes of a picture in memory show as its file does, a picture larger
// than one read of the file (8 KiB) included, and fail where it fails.
TEST_F(PcxTest, BytesInMemoryShowAsTheirFile) {
  const std::vector<uint8_t> whole = PcxPicture{0, 0, 640, 350, 1, 4, 0, true, pattern}.encode();
  ASSERT_GT(whole.size(), 8192u);
  const std::vector<uint8_t> bytes =
      PcxPicture{630, 0, 33, 40, 8, 1, 0, true, bytePattern}.encode();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int result;
  } cases[] = {
      {"whole_page", whole, 0},
      {"bytes", bytes, 0},
      {"cut_short", {whole.begin(), whole.end() - 100}, 2},
      {"empty", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paint(0, 7);
    EXPECT_EQ(kit::showPcx(write(c.name, c.bytes).c_str(), 0), c.result);
    const std::vector<uint8_t> fromFile(kit::pagePixels(0),
                                        kit::pagePixels(0) + W * kit::kPageHeight);
    paint(0, 7);
    EXPECT_EQ(kit::showPcxBytes(c.bytes.data(), c.bytes.size(), 0), c.result);
    EXPECT_TRUE(std::equal(fromFile.begin(), fromFile.end(), kit::pagePixels(0)));
  }
}

}  // namespace
}  // namespace kittest
