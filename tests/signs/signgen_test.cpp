// The sign generator's movement marks, drawn from small fixture records.
#include "tools/signgen/signgen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Pt {
  int x, y;
  bool operator<(const Pt& o) const { return x != o.x ? x < o.x : y < o.y; }
  bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};

// The segments of one drawing line: "Snnn " then runs of M and two-character
// coordinates, ending in Z.
std::vector<std::pair<Pt, Pt>> segments(const std::string& drawing) {
  std::vector<std::pair<Pt, Pt>> out;
  bool have = false;
  Pt last{0, 0};
  for (size_t i = 5; i < drawing.size();) {
    char c = drawing[i];
    if (c == 'Z' || c == '\r' || c == '\n') break;
    if (c == 'M') {
      have = false;
      ++i;
      continue;
    }
    Pt p{std::stoi(drawing.substr(i, 2)), std::stoi(drawing.substr(i + 2, 2))};
    i += 4;
    if (have) out.push_back({last, p});
    last = p;
    have = true;
  }
  return out;
}

// A sign folder holding only `record` and a signer with nothing drawn.
std::string fixture(const std::string& name, const std::string& record) {
  fs::path dir = fs::temp_directory_path() / ("signgen-test-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "signer.txt") << "handscale 0.42\n";
  std::ofstream(dir / "10-test.txt") << "sign TEST\nwords TEST\nsays A mark.\n" << record << "\n";
  return dir.string();
}

const std::string kHands = std::string(FP_SOURCE_DIR) + "/assets/src/hands";

struct CircleCase {
  const char* name;
  const char* line;
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

// Generates the one-sign folder for `record` and removes it again.
signgen::Output generateOne(const std::string& name, const std::string& record) {
  std::string dir = fixture(name, record);
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } cleanup{dir};
  return signgen::generate(dir, kHands);
}

// Circles whose last samples round onto one straight grid step: a head laid
// along the ideal tangent put one of its barbs on that step.
const CircleCase kCircles[] = {
    {"HalfUnitCentre", "circle 40.5 15 5"},
    {"HalfUnitBoth", "circle 10.5 15.5 5"},
    {"RadiusFourAndAHalf", "circle 55 40 4.5 from 0 sweep 300"},
    {"Clockwise", "circle 30 30 4 from 180 sweep -300"},
    {"ShortTwist", "circle 26.5 21 4 from 120 sweep 120 twice"},
};

class CircleHead : public testing::TestWithParam<CircleCase> {};

TEST_P(CircleHead, EveryHeadHasTwoOpenBarbs) {
  signgen::Output out = generateOne(GetParam().name, GetParam().line);
  ASSERT_EQ(out.drawings.size(), 1u);
  // Directions leaving each point; a head's tip has the arc and two barbs.
  std::map<Pt, std::vector<Pt>> leaving;
  for (auto [a, b] : segments(out.drawings[0])) {
    leaving[a].push_back({b.x - a.x, b.y - a.y});
    leaving[b].push_back({a.x - b.x, a.y - b.y});
  }
  int tips = 0;
  for (const auto& [p, dirs] : leaving) {
    if (dirs.size() < 3) continue;
    ++tips;
    // No two strokes from the tip may run along each other: a barb that lies
    // on the arc is not seen.
    for (size_t i = 0; i < dirs.size(); ++i)
      for (size_t j = i + 1; j < dirs.size(); ++j) {
        long cross =
            static_cast<long>(dirs[i].x) * dirs[j].y - static_cast<long>(dirs[i].y) * dirs[j].x;
        long dot =
            static_cast<long>(dirs[i].x) * dirs[j].x + static_cast<long>(dirs[i].y) * dirs[j].y;
        EXPECT_FALSE(cross == 0 && dot > 0) << "strokes from (" << p.x << "," << p.y << ") overlap";
      }
  }
  EXPECT_GE(tips, 1) << "no arrowhead with two barbs";
}

INSTANTIATE_TEST_SUITE_P(Signgen, CircleHead, testing::ValuesIn(kCircles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Signgen, RefusesACircleTooSmallForItsHead) {
  try {
    generateOne("small", "circle 30 30 3");
    FAIL() << "a radius of 3 was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("10-test.txt"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("radius of at least 4"), std::string::npos) << e.what();
  }
}

}  // namespace
