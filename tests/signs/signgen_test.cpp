// The sign generator's contracts, drawn from small fixture records: the
// movement marks, hands posed in space (mirror, hidden lines, contact point on
// its place, arrows that leave the hand) and the refusals of faulty records.
#include "tools/signgen/signgen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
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
  // One folder a process: test runs of other build trees may share /tmp.
  fs::path dir =
      fs::temp_directory_path() / ("signgen-test-" + name + "-" + std::to_string(::getpid()));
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

// ---- Hands posed in space ----------------------------------------------------------

// A sign folder with `signer` as signer.txt and `records` (whole records) as
// its one record file; generated and removed again.
signgen::Output generateFolder(const std::string& name, const std::string& signer,
                               const std::string& records) {
  // ctest runs the cases side by side, each in a process of its own.
  fs::path dir =
      fs::temp_directory_path() / ("signgen-test-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } cleanup{dir};
  std::ofstream(dir / "signer.txt") << signer;
  std::ofstream(dir / "10-test.txt") << records;
  // A handshape with a faulty trace, for the refusal that names it.
  if (records.find(" zero ") != std::string::npos) {
    fs::create_directories(dir / "handshapes");
    std::ofstream(dir / "handshapes" / "zero.hand") << "like B\ntrace 10 10 12 12 12 12\n";
  }
  return signgen::generate(dir.string(), kHands);
}

// A front camera and one place in the middle of the drawing area, so that
// the picture of the place is the place itself.
const std::string kFrontSigner = "camera 0 0\nplace c 30 28\n";
constexpr int kPlaceX = 30, kPlaceY = 28;

// The drawing of one sign made of `lines` (record lines after "says").
std::string drawOne(const std::string& name, const std::string& lines,
                    const std::string& signer = kFrontSigner) {
  signgen::Output out =
      generateFolder(name, signer, "sign TEST\nwords TEST\nsays A mark.\n" + lines + "\n");
  return out.drawings.at(0);
}

std::vector<Pt> pointsOf(const std::string& drawing) {
  std::vector<Pt> out;
  for (auto [a, b] : segments(drawing)) {
    out.push_back(a);
    out.push_back(b);
  }
  return out;
}

double distance(double x, double y, std::pair<Pt, Pt> s) {
  double dx = s.second.x - s.first.x, dy = s.second.y - s.first.y;
  double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((x - s.first.x) * dx + (y - s.first.y) * dy) / l2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(x - (s.first.x + t * dx), y - (s.first.y + t * dy));
}

double nearest(double x, double y, const std::vector<std::pair<Pt, Pt>>& segs) {
  double best = 1e9;
  for (const auto& s : segs) best = std::min(best, distance(x, y, s));
  return best;
}

// The segments of `with` that `without` does not have: the marks a line added.
std::vector<std::pair<Pt, Pt>> added(const std::string& with, const std::string& without) {
  auto base = segments(without);
  std::vector<std::pair<Pt, Pt>> out;
  for (auto s : segments(with)) {
    bool known = false;
    for (auto b : base)
      if ((b.first == s.first && b.second == s.second) ||
          (b.first == s.second && b.second == s.first))
        known = true;
    if (!known) out.push_back(s);
  }
  return out;
}

struct PoseCase {
  const char* name;
  const char* pose;  // "SHAPE fingers DIR palm DIR POINT"
};

void PrintTo(const PoseCase& c, std::ostream* os) { *os << '"' << c.pose << '"'; }

const PoseCase kMirrorPoses[] = {
    {"FlatPalmOut", "B fingers up palm out palm"},
    {"IndexAcross", "1 fingers other palm in index"},
    {"FistEdge", "A fingers up palm other knuckles"},
    {"SpreadForward", "5 fingers out-up palm down fingertips"},
};

class PoseMirror : public testing::TestWithParam<PoseCase> {};

// The other hand is the mirror image of the dominant one about its place.
TEST_P(PoseMirror, LeftHandIsTheRightMirrored) {
  std::string pose = GetParam().pose;
  std::string right = drawOne("mirror-r", "pose right " + pose + " at c");
  std::string left = drawOne("mirror-l", "pose left " + pose + " at c");
  auto mirrored = [](const std::string& drawing) {
    auto segs = segments(drawing);
    for (auto& [a, b] : segs) {
      a.x = 2 * kPlaceX - a.x;
      b.x = 2 * kPlaceX - b.x;
    }
    return segs;
  };
  ASSERT_FALSE(segments(right).empty());
  // Each end of a line of one hand lies on the mirrored other, give or take
  // the rounding to the grid.
  constexpr double kGridSlack = 1.3;
  int unmatched = 0, asymmetric = 0;
  for (Pt p : pointsOf(left)) unmatched += nearest(p.x, p.y, mirrored(right)) > kGridSlack;
  for (Pt p : pointsOf(right)) unmatched += nearest(p.x, p.y, mirrored(left)) > kGridSlack;
  // ... and not the same drawing (every hand shape here is lopsided).
  for (Pt p : pointsOf(left)) asymmetric += nearest(p.x, p.y, segments(right)) > kGridSlack;
  EXPECT_EQ(unmatched, 0);
  EXPECT_GT(asymmetric, 0) << "the left hand is a copy of the right, not its mirror image";
}

INSTANTIATE_TEST_SUITE_P(Signgen, PoseMirror, testing::ValuesIn(kMirrorPoses),
                         [](const auto& info) { return std::string(info.param.name); });

// A hand hides the lines behind it: a body line through the place is broken
// where the hand covers it and drawn on either side.
TEST(SigngenPose, AHandHidesTheLinesBehindIt) {
  std::string drawing = drawOne("hidden", "pose right B fingers up palm out palm at c",
                                kFrontSigner + "line -5 28 65 28\n");
  bool left = false, right = false;
  for (auto [a, b] : segments(drawing)) {
    if (a.y != kPlaceY || b.y != kPlaceY) continue;
    int lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    EXPECT_FALSE(lo <= kPlaceX && kPlaceX <= hi) << "the line runs through the hand";
    left |= lo <= 0;
    right |= hi >= 60;
  }
  EXPECT_TRUE(left && right) << "the line is gone beside the hand too";
}

// A start position is a dashed outline that hides the body's lines under it
// (a start over the face does not dissolve into it) but never a hand's.
TEST(SigngenPose, AStartHidesTheBodyButNoHand) {
  const std::string body = kFrontSigner + "line -5 28 65 28\n";
  const std::string start = "start right B fingers up palm out palm at c\n";
  for (auto [a, b] : segments(drawOne("start", start, body))) {
    if (a.y != kPlaceY || b.y != kPlaceY) continue;
    EXPECT_FALSE(std::min(a.x, b.x) <= kPlaceX && kPlaceX <= std::max(a.x, b.x))
        << "the body line runs through the start position";
  }
  const std::string pose = "pose right 5 fingers up palm out palm at c 4 0";
  auto solid = segments(drawOne("start-solid", pose));
  auto both = segments(drawOne("start-both", start + pose));
  for (auto s : solid) {
    bool kept = false;
    for (auto t : both)
      kept |= (t.first == s.first && t.second == s.second) ||
              (t.first == s.second && t.second == s.first);
    EXPECT_TRUE(kept) << "the start position hides the hand's line (" << s.first.x << ","
                      << s.first.y << ")-(" << s.second.x << "," << s.second.y << ")";
  }
}

// Where a hand lies in front of another (or of the face), the lines behind
// stop short of the front hand's outline, so that hands in contact stay two
// outlines.
TEST(SigngenPose, LinesBehindAHandStopShortOfIt) {
  const std::string front = "pose right B fingers up palm out palm at c 0 0 3";
  const char* behind[] = {"pose left B fingers up palm out palm at c 4 3",
                          "pose left B fingers other palm in palm at c -2 -4", "line 10 30 50 30"};
  auto alone = segments(drawOne("halo-front", front));
  for (const char* back : behind) {
    SCOPED_TRACE(back);
    auto lines =
        added(drawOne("halo-both", std::string(back) + "\n" + front), drawOne("halo-front", front));
    ASSERT_FALSE(lines.empty()) << "the hand behind is hidden whole";
    double closest = 1e9;
    for (auto [a, b] : lines)
      for (Pt p : {a, b}) closest = std::min(closest, nearest(p.x, p.y, alone));
    EXPECT_GE(closest, 0.6) << "a line behind runs up to the front hand's outline";
  }
}

// A flat hand's start position is not a plain slab: the lines between the
// fingers near their tips are dashed inside its outline.
TEST(SigngenPose, AStartShowsItsFingertips) {
  auto start = segments(drawOne("start-tips", "start right B fingers up palm in palm at c"));
  ASSERT_FALSE(start.empty());
  int x1 = 99, x2 = -99, y2 = -99;
  for (auto [a, b] : start)
    for (Pt p : {a, b}) x1 = std::min(x1, p.x), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
  std::set<int> inner;  // the columns of upright strokes inside the outline, near the top
  for (auto [a, b] : start)
    if (a.x == b.x && a.x > x1 + 1 && a.x < x2 - 1 && std::max(a.y, b.y) >= y2 - 4)
      inner.insert(a.x);
  EXPECT_GE(inner.size(), 2u) << "no finger lines inside the start position's outline";
}

// A fist is outlined as one shape, but not as a plain box: the creases
// between its curled fingers run in from the top edge, seen through the
// signs' camera from the palm's side and from the back alike.
TEST(SigngenPose, AFistShowsItsKnuckleRow) {
  for (const char* facing : {"palm out", "palm in"}) {
    SCOPED_TRACE(facing);
    auto fist = segments(drawOne("fist-creases",
                                 std::string("pose right A fingers up ") + facing + " palm at c",
                                 "place c 30 28\n"));
    ASSERT_FALSE(fist.empty());
    int x1 = 99, x2 = -99, y2 = -99;
    for (auto [a, b] : fist)
      for (Pt p : {a, b}) x1 = std::min(x1, p.x), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
    std::set<int> creases;  // columns where a stroke inside the outline reaches near its top
    for (auto [a, b] : fist)
      if (std::min(a.x, b.x) > x1 + 1 && std::max(a.x, b.x) < x2 - 1 &&
          std::max(a.y, b.y) >= y2 - 2 && std::min(a.y, b.y) < y2 - 1 && a.y != b.y)
        creases.insert(std::max(a.y, b.y) == a.y ? a.x : b.x);
    EXPECT_GE(creases.size(), 2u) << "the fist's top is one plain edge";
  }
}

// Through the camera above and beside the signer, palm down, palm up, the
// edge and the palm toward the chest each give their own drawing.
TEST(SigngenPose, EveryPalmFacingDrawsDifferently) {
  const char* facings[] = {"fingers out palm down", "fingers out palm up", "fingers out palm other",
                           "fingers other palm in"};
  std::vector<std::string> drawings;
  for (const char* f : facings)
    drawings.push_back(
        drawOne("facing", std::string("pose right B ") + f + " palm at c", "place c 30 28 6\n"));
  for (size_t i = 0; i < drawings.size(); ++i)
    for (size_t j = i + 1; j < drawings.size(); ++j)
      EXPECT_NE(drawings[i].substr(5), drawings[j].substr(5))
          << "'" << facings[i] << "' and '" << facings[j] << "' look the same";
}

const PoseCase kContacts[] = {
    {"IndexTip", "1 fingers up palm out index"},
    {"Fingertips", "B fingers up palm out fingertips"},
    {"ThumbTip", "A fingers up palm other thumb"},
    {"Knuckles", "S fingers up palm in knuckles"},
    {"Side", "B fingers other palm in side"},
};

class PoseContact : public testing::TestWithParam<PoseCase> {};

// The named point of the hand lies on the place: the hand's outline passes
// there, and the contact marks radiate from it.
TEST_P(PoseContact, ThePointOfTheHandIsOnThePlace) {
  std::string pose = std::string("pose right ") + GetParam().pose + " at c";
  std::string plain = drawOne("contact", pose);
  EXPECT_LE(nearest(kPlaceX, kPlaceY, segments(plain)), 1.5) << "no outline at the place";
  auto ticks = added(drawOne("contact-touch", pose + " touch"), plain);
  ASSERT_FALSE(ticks.empty()) << "no contact marks";
  for (auto [a, b] : ticks) {
    double da = std::hypot(a.x - kPlaceX, a.y - kPlaceY);
    double db = std::hypot(b.x - kPlaceX, b.y - kPlaceY);
    EXPECT_LE(std::min(da, db), 1.6) << "a contact mark begins away from the contact point";
    EXPECT_LE(std::max(da, db), 3.6);
  }
}

INSTANTIATE_TEST_SUITE_P(Signgen, PoseContact, testing::ValuesIn(kContacts),
                         [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
  const char* name;
  const char* move;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << '"' << c.move << '"'; }

const MoveCase kMoves[] = {
    {"Sideways", "move straight -12 0 0 from side"},
    {"Up", "move straight 0 10 0 from fingertips"},
    {"Forward", "move straight 0 0 14 from fingertips"},
    {"Arc", "move arc 10 6 0 bend 2 from thumb"},
    {"Zigzag", "move zigzag 0 -12 0 from heel"},
    {"Circle", "move circle 4 from fingertips"},
    {"Repeated", "move straight 0 8 0 twice from fingertips"},
    {"Twist", "move twist"},
};

class PoseMove : public testing::TestWithParam<MoveCase> {};

// An arrow begins at the hand (within 2 units of its outline) and reaches
// clear of it.
TEST_P(PoseMove, TheArrowLeavesFromTheHand) {
  const std::string pose = "pose right B fingers up palm out palm at c 0 -6";
  std::string hand = drawOne("move", pose, "place c 30 28 4\n");
  auto arrow =
      added(drawOne("move-arrow", pose + "\n" + GetParam().move, "place c 30 28 4\n"), hand);
  ASSERT_FALSE(arrow.empty()) << "no arrow";
  auto handSegments = segments(hand);
  double closest = 1e9, furthest = 0;
  for (auto [a, b] : arrow)
    for (Pt p : {a, b}) {
      double d = nearest(p.x, p.y, handSegments);
      closest = std::min(closest, d);
      furthest = std::max(furthest, d);
    }
  EXPECT_LE(closest, 2.0) << "the arrow is detached from the hand";
  EXPECT_GE(furthest, 2.0) << "the arrow is lost in the hand";
}

INSTANTIATE_TEST_SUITE_P(Signgen, PoseMove, testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// A circle in the side's plane (forward) or the floor's is seen nearly edge
// on; it is drawn open, like a circle in perspective: at least about half as
// wide as tall, or a third as tall as wide.
struct CircleShapeCase {
  const char* name;
  const char* move;
  bool side;  // the side's plane: measured wide for its height
};

void PrintTo(const CircleShapeCase& c, std::ostream* os) { *os << '"' << c.move << '"'; }

const CircleShapeCase kCircleShapes[] = {
    {"Side", "move circle 8 side from fingertips", true},
    {"SideUp", "move circle 8 side toward up from fingertips", true},
    {"Floor", "move circle 8 floor from fingertips", false},
};

class PoseCircleShape : public testing::TestWithParam<CircleShapeCase> {};

TEST_P(PoseCircleShape, ACircleSeenEdgeOnIsDrawnOpen) {
  const std::string pose = "pose right B fingers up palm out palm at c 0 -6";
  const std::string signer = "place c 30 28 4\n";
  auto arrow = added(drawOne("circle-shape", pose + "\n" + GetParam().move, signer),
                     drawOne("circle-shape-hand", pose, signer));
  ASSERT_FALSE(arrow.empty());
  int x1 = 99, x2 = -99, y1 = 99, y2 = -99;
  for (auto [a, b] : arrow)
    for (Pt p : {a, b}) {
      x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
      y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
    }
  double w = x2 - x1, h = y2 - y1;
  if (GetParam().side)
    EXPECT_GE(w, 0.5 * h) << "a forward circle drawn as a narrow loop";
  else
    EXPECT_GE(h, w / 3) << "a circle on the floor drawn as a flat loop";
}

INSTANTIATE_TEST_SUITE_P(Signgen, PoseCircleShape, testing::ValuesIn(kCircleShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A twist's arc round the wrist is drawn where the hand does not hide it:
// clear of the hand's outline, its head too, and long enough to read.
TEST(SigngenPose, ATwistShowsBesideAnUprightHand) {
  const std::string signer = "place c 30 28 4\n";
  for (const char* pose : {"pose right B fingers up palm out palm at c 0 -6",
                           "pose right B fingers up palm other palm at c 0 -6",
                           "pose right A fingers up palm in knuckles at c 0 -6"}) {
    SCOPED_TRACE(pose);
    auto hand = segments(drawOne("twist-hand", pose, signer));
    auto arc = added(drawOne("twist", std::string(pose) + "\nmove twist both", signer),
                     drawOne("twist-hand", pose, signer));
    ASSERT_FALSE(arc.empty()) << "no twist drawn";
    double total = 0, closest = 1e9;
    for (auto [a, b] : arc) {
      total += std::hypot(b.x - a.x, b.y - a.y);
      for (Pt p : {a, b}) closest = std::min(closest, nearest(p.x, p.y, hand));
    }
    EXPECT_GE(closest, 0.5) << "the twist runs over the hand";
    EXPECT_GE(total, 14) << "too little of the twist shows";
  }
}

// An arrow whose way runs back across the hand it leaves starts level with
// the leading point (drawn beside the hand), not where the way happens to
// leave the outline at the other end of the hand.
struct LeadCase {
  const char* name;
  const char* move;
  bool fromTop;  // the leading point is the hand's top (else its bottom)
};

void PrintTo(const LeadCase& c, std::ostream* os) { *os << '"' << c.move << '"'; }

const LeadCase kLeads[] = {
    {"FingertipsLeadDown", "move straight 0 -22 0 from fingertips", true},
    {"IndexLeadsDownTwice", "move straight 0 -24 0 twice from index", true},
    {"HeelLeadsUp", "move straight 0 20 0 from heel", false},
};

class PoseLead : public testing::TestWithParam<LeadCase> {};

TEST_P(PoseLead, AnArrowAcrossTheHandStartsAtTheLeadingPoint) {
  const std::string pose = "pose right B fingers up palm out palm at c 0 2";
  const std::string signer = "place c 30 28 4\n";
  auto hand = segments(drawOne("lead-hand", pose, signer));
  auto arrow = added(drawOne("lead", pose + "\n" + GetParam().move, signer),
                     drawOne("lead-hand", pose, signer));
  ASSERT_FALSE(arrow.empty());
  int top = -99, bottom = 99, arrowTop = -99, arrowBottom = 99;
  for (auto [a, b] : hand)
    for (Pt p : {a, b}) top = std::max(top, p.y), bottom = std::min(bottom, p.y);
  double closest = 1e9;
  for (auto [a, b] : arrow)
    for (Pt p : {a, b}) {
      arrowTop = std::max(arrowTop, p.y), arrowBottom = std::min(arrowBottom, p.y);
      closest = std::min(closest, nearest(p.x, p.y, hand));
    }
  if (GetParam().fromTop)
    EXPECT_GE(arrowTop, top - 3) << "the arrow starts far below the fingertips";
  else
    EXPECT_LE(arrowBottom, bottom + 6) << "the arrow starts far above the heel";
  EXPECT_LE(closest, 2.0) << "the arrow is detached from the hand";
}

INSTANTIATE_TEST_SUITE_P(Signgen, PoseLead, testing::ValuesIn(kLeads),
                         [](const auto& info) { return std::string(info.param.name); });

// Never a head without a stem: a short movement is drawn at least 4 units
// long, more with the heads of a repeated or back-and-forth one, and a
// movement toward the viewer 6 (5.5 once rounded to the grid), so that its
// two lines read as a stem.
TEST(SigngenPose, AShortArrowKeepsAStem) {
  const std::string pose = "pose right B fingers up palm out palm at c 0 -6";
  const std::string signer = "place c 30 28 4\n";
  struct {
    const char* move;
    double least;
  } cases[] = {{"move straight 0 1.2 0 from fingertips", 4},
               {"move straight 0 1.2 0 both twice from fingertips", 9},
               {"move straight 0 0 1.5 from fingertips", 5.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    auto arrow =
        added(drawOne("stem", pose + "\n" + c.move, signer), drawOne("stem-hand", pose, signer));
    double span = 0;  // the longest distance across the arrow
    for (auto [a, b] : arrow)
      for (auto [c2, d] : arrow)
        for (Pt p : {a, b})
          for (Pt q : {c2, d}) span = std::max(span, std::hypot(p.x - q.x, p.y - q.y));
    EXPECT_GE(span, c.least) << "the heads stand without a stem";
  }
}

// `shift` moves the whole arrow in the picture, beside the hand, and the
// other hand of `alternate` mirrors it.
TEST(SigngenPose, AShiftedArrowRunsBesideTheHand) {
  const std::string pose =
      "pose right B fingers up palm out palm at c -8 0\n"
      "pose left B fingers up palm out palm at c 8 0\n";
  const std::string signer = "place c 30 28 4\n";
  const std::string move = "move straight 0 -8 from fingertips alternate";
  auto hands = drawOne("shift-hands", pose, signer);
  auto plain = added(drawOne("shift-plain", pose + move, signer), hands);
  auto moved = added(drawOne("shift-moved", pose + move + " shift 5 2", signer), hands);
  ASSERT_FALSE(plain.empty());
  ASSERT_EQ(plain.size(), moved.size());
  for (size_t k = 0; k < plain.size(); ++k) {
    // The right hand's arrow is left of the middle (x 30), the other's right.
    int dx = plain[k].first.x < 30 ? 5 : -5;
    EXPECT_NEAR(moved[k].first.x, plain[k].first.x + dx, 1) << k;
    EXPECT_NEAR(moved[k].first.y, plain[k].first.y + 2, 1) << k;
  }
}

// A circle the hand would hide is turned round the leading point until it
// shows beside the hand; one that shows is drawn as posed.
TEST(SigngenPose, ACircleShowsBesideTheHand) {
  const std::string pose = "pose right B fingers up palm out palm at c";
  const std::string signer = "place c 30 24 4\n";
  const std::string hand = drawOne("circle-hand", pose, signer);
  int top = -99;
  for (Pt p : pointsOf(hand)) top = std::max(top, p.y);
  struct {
    const char* move;
    double above;  // the least share of the arrow's points above the hand
  } cases[] = {{"move circle 5 toward down from fingertips", 0.5},
               {"move circle 5 toward up from fingertips", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    auto arrow = added(drawOne("circle", pose + "\n" + c.move, signer), hand);
    ASSERT_FALSE(arrow.empty());
    int over = 0;
    for (auto [a, b] : arrow) over += (a.y > top - 1) + (b.y > top - 1);
    EXPECT_GE(over, c.above * 2 * arrow.size()) << "the circle is hidden by the hand";
  }
}

// `size` draws one hand smaller about its contact point, so that a hand
// beside the head can stand upright under the frame's top.
TEST(SigngenPose, ASizedHandIsSmallerAboutItsPoint) {
  const std::string signer = "place c 30 24 4\n";
  auto extent = [&](const std::string& pose) {
    int y1 = 99, y2 = -99;
    for (Pt p : pointsOf(drawOne("size", pose, signer)))
      y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
    return std::pair{y1, y2};
  };
  auto [low, high] = extent("pose right B fingers up palm out fingertips at c");
  auto [lowS, highS] = extent("pose right B fingers up palm out fingertips at c size 0.8");
  EXPECT_NEAR(highS, high, 1) << "the fingertips stay on the place";
  EXPECT_NEAR(highS - lowS, 0.8 * (high - low), 1.5);
}

// Contact strokes keep a unit off an arrow that leaves from the contact
// point, so that the two do not make one starburst.
TEST(SigngenPose, ContactStrokesKeepOffTheArrow) {
  const std::string pose = "pose right B fingers up palm out fingertips at c 0 4";
  const std::string move = "\nmove straight 0 8 0 from fingertips";
  const std::string signer = "place c 30 28 4\n";
  auto hand = drawOne("ticks-hand", pose, signer);
  auto arrow = added(drawOne("ticks-arrow", pose + move, signer), hand);
  auto ticks = added(drawOne("ticks-both", pose + " touch" + move, signer),
                     drawOne("ticks-arrow", pose + move, signer));
  ASSERT_FALSE(arrow.empty());
  ASSERT_FALSE(ticks.empty()) << "no contact marks";
  for (auto [a, b] : ticks)
    for (Pt p : {a, b}) EXPECT_GE(nearest(p.x, p.y, arrow), 0.7) << "a stroke meets the arrow";
}

struct RefusalCase {
  const char* name;
  const char* lines;  // the record lines after "says" (line 4 on)
  const char* where;
  const char* what;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const RefusalCase kRefusals[] = {
    {"ZeroLengthMove", "pose right B fingers up palm out palm at c\nmove straight 0 0 0",
     "10-test.txt:5:", "zero length"},
    {"ZeroLengthToItself",
     "pose right B fingers up palm out palm at c\nmove straight to right.palm",
     "10-test.txt:5:", "zero length"},
    {"OutOfBounds", "pose right B fingers up palm out palm at c 0 -30",
     "10-test.txt:4:", "outside the drawing area"},
    {"UnknownDirection", "pose right B fingers sideways palm out palm at c",
     "10-test.txt:4:", "not a direction"},
    {"PalmAlongFingers", "pose right B fingers up palm up palm at c",
     "10-test.txt:4:", "cannot face"},
    {"HandTooSmall", "pose right B fingers up palm out palm at c size 0.5",
     "10-test.txt:4:", "size lies between 0.75 and 1"},
    {"NoSuchPoint", "pose right B fingers up palm out elbow at c",
     "10-test.txt:4:", "no point 'elbow'"},
    {"NoSuchShape", "pose right Q9 fingers up palm out palm at c", "10-test.txt:4:", "Q9"},
    {"MoveWithoutHand", "move straight 5 0 0", "10-test.txt:4:", "no right hand"},
    {"UnknownPlace", "pose right B fingers up palm out palm at knee",
     "10-test.txt:4:", "unknown place 'knee'"},
    {"ZeroLengthArrow", "arrow 20 20 20 20", "10-test.txt:4:", "zero length"},
    {"MoveOutOfBounds", "pose right B fingers up palm out palm at c\nmove straight 50 0 0",
     "10-test.txt:5:", "the movement reaches outside"},
    {"ZeroLengthTraceInAShape", "pose right zero fingers up palm out palm at c",
     "zero.hand:2:", "zero-length step"},
};

class PoseRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(PoseRefusal, NamesTheFileAndLine) {
  try {
    drawOne("refusal", GetParam().lines);
    FAIL() << "the record was accepted";
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(GetParam().where), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().what), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Signgen, PoseRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame cuts a stub of the wrist or a forearm that runs out of the
// drawing area, as it cuts the body; a hand itself, or a start position,
// that the frame would cut is refused.
struct FrameCase {
  const char* name;
  const char* lines;
  const char* refusal;  // nullptr: drawn, cut at the frame's edge
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

const FrameCase kFrameCases[] = {
    {"WristStubOutOfTheBottom", "pose right B fingers up palm out palm at c 0 -18", nullptr},
    {"ForearmOutOfTheBottom", "pose right B fingers up palm out palm at c 0 -8 arm", nullptr},
    {"ForearmOutOfTheSide", "pose right B fingers other palm in palm at c -30 0 arm", nullptr},
    {"PalmOutOfTheBottom", "pose right B fingers up palm out palm at c 0 -20",
     "the hand reaches outside"},
    {"FingersOutOfTheBottom", "pose right B fingers down palm out palm at c 0 -16",
     "the hand reaches outside"},
    {"StartOutOfTheBottom", "start right B fingers up palm out palm at c 0 -20",
     "the start position reaches outside"},
};

class PoseFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(PoseFrame, OnlyTheArmIsCutByTheFrame) {
  const FrameCase& c = GetParam();
  if (c.refusal) {
    try {
      drawOne("frame", c.lines);
      FAIL() << "the record was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("10-test.txt:4:"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
    }
    return;
  }
  std::vector<Pt> points = pointsOf(drawOne("frame", c.lines));
  ASSERT_FALSE(points.empty());
  bool atEdge = false;
  for (Pt p : points) {
    EXPECT_TRUE(p.x >= -9 && p.x <= 69 && p.y >= 4 && p.y <= 52) << p.x << "," << p.y;
    atEdge |= p.y == 4 || p.x == -9;
  }
  EXPECT_TRUE(atEdge) << "the arm stops short of the frame instead of being cut by it";
}

INSTANTIATE_TEST_SUITE_P(Signgen, PoseFrame, testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without `arm`, the stub of the forearm points to the hand's own side: a
// hand whose straight stub would run across the body bends at the wrist and
// the stub goes down; a stub toward the hand's own side, or an `arm` the
// record gives, stays as it is. (A long stub, so that its way shows.)
struct StubCase {
  const char* name;
  const char* pose;
  int lowestAtMost, lowestAtLeast;  // the drawing's lowest y
  int rightAtLeast, rightAtMost;    // its rightmost x
  int leftAtLeast;                  // its leftmost x
};

void PrintTo(const StubCase& c, std::ostream* os) { *os << '"' << c.pose << '"'; }

const StubCase kStubs[] = {
    // Fingers to the picture's left, palm in: straight on, the stub would
    // reach x 42 at the level of the palm.
    {"DominantAcrossBends", "pose right B fingers side palm in palm at c", 21, -99, -99, 38, -99},
    {"OtherAcrossBends", "pose left B fingers side palm in palm at c", 21, -99, -99, 99, 22},
    {"OwnSideStaysStraight", "pose left B fingers other palm in palm at c", 99, 22, 37, 99, -99},
    {"GivenArmIsKept", "pose right B fingers side palm in palm at c arm length 5", 99, 22, 41, 99,
     -99},
};

class PoseStub : public testing::TestWithParam<StubCase> {};

TEST_P(PoseStub, TheForearmComesFromTheHandsOwnSide) {
  const StubCase& c = GetParam();
  std::vector<Pt> points = pointsOf(drawOne("stub", c.pose, kFrontSigner + "wristlength 14\n"));
  ASSERT_FALSE(points.empty());
  int lowest = 99, right = -99, left = 99;
  for (Pt p : points) {
    lowest = std::min(lowest, p.y);
    right = std::max(right, p.x);
    left = std::min(left, p.x);
  }
  EXPECT_LE(lowest, c.lowestAtMost) << "the stub does not bend down";
  EXPECT_GE(lowest, c.lowestAtLeast) << "the stub bends where it need not";
  EXPECT_GE(right, c.rightAtLeast) << "the stub does not go straight on";
  EXPECT_LE(right, c.rightAtMost) << "the stub runs across the body";
  EXPECT_GE(left, c.leftAtLeast) << "the stub runs across the body";
}

INSTANTIATE_TEST_SUITE_P(Signgen, PoseStub, testing::ValuesIn(kStubs),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawings beyond a sign pool's bytes are refused naming the sign that does
// not fit.
TEST(SigngenPool, AnOverflowNamesTheSign) {
  // Each sign: 190 short strokes, about 1700 bytes; 38 of them overflow the
  // first pool.
  std::string strokes = "line";
  for (int k = 0; k < 190; ++k) {
    int x = -9 + k % 78, y = 6 + 3 * (k / 78);
    strokes += " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
               std::to_string(y + 1) + (k + 1 < 190 ? " /" : "");
  }
  std::string records;
  for (int n = 1; n <= 38; ++n)
    records += "sign S" + std::to_string(n) + "\nwords W" + std::string(1, 'A' + n % 26) +
               std::string(1, 'A' + n / 26) + "\nsays A mark.\n" + strokes + "\n";
  try {
    generateFolder("pool", "", records);
    FAIL() << "the drawings were accepted";
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("10-test.txt:"), std::string::npos) << what;
    EXPECT_NE(what.find("overflows its sign pool"), std::string::npos) << what;
    EXPECT_NE(what.find(" S3"), std::string::npos) << what;
  }
}

}  // namespace
