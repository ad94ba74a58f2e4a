#include "tools/handgen/handgen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <polyclipping/clipper.hpp>
#include <sstream>
#include <stdexcept>

namespace handgen {
namespace {

namespace cl = ClipperLib;

// ---- Small vector algebra ----------------------------------------------------

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(V3 a) { return std::sqrt(dot(a, a)); }
V3 unit(V3 a) {
  double l = length(a);
  return l > 1e-12 ? a * (1 / l) : V3{0, 1, 0};
}

constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180; }

V3 rotX(V3 v, double deg) {
  double c = std::cos(rad(deg)), s = std::sin(rad(deg));
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
V3 rotY(V3 v, double deg) {
  double c = std::cos(rad(deg)), s = std::sin(rad(deg));
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
V3 rotZ(V3 v, double deg) {
  double c = std::cos(rad(deg)), s = std::sin(rad(deg));
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

struct V2 {
  double x = 0, y = 0;
};

// ---- Reading the source ------------------------------------------------------

struct SourceLine {
  std::vector<std::string> words;
  std::string where;
};

[[noreturn]] void fail(const SourceLine& line, const std::string& what) {
  throw std::runtime_error(line.where + ": " + what);
}

std::vector<SourceLine> readSource(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<SourceLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    auto hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    SourceLine line;
    line.where = path + ":" + std::to_string(number);
    for (std::string w; words >> w;) line.words.push_back(w);
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

double number(const SourceLine& line, size_t i) {
  if (i >= line.words.size()) fail(line, "a number is missing after '" + line.words[0] + "'");
  try {
    size_t used = 0;
    double v = std::stod(line.words[i], &used);
    if (used != line.words[i].size()) throw std::invalid_argument("");
    return v;
  } catch (const std::exception&) {
    fail(line, "'" + line.words[i] + "' is not a number");
  }
}

V3 vector3(const SourceLine& line, size_t i) {
  return {number(line, i), number(line, i + 1), number(line, i + 2)};
}

// ---- The hand model ----------------------------------------------------------

constexpr int kFingers = 4;
const char* const kFingerNames[kFingers] = {"index", "middle", "ring", "little"};

int fingerIndex(const std::string& name) {
  for (int f = 0; f < kFingers; ++f)
    if (name == kFingerNames[f]) return f;
  return -1;
}

struct FingerModel {
  V3 base;
  double len[3] = {};
  double radius[4] = {};
};

struct Model {
  double aspect = 0.728;  // world x units per model unit, at scale 1
  double worldX0 = 20, worldY0 = -4;
  double palmTopWidth = 23, palmBottomWidth = 20, palmLength = 26, palmThickness = 7;
  double palmRound = 2.5;
  double wristWidth = 16, wristLength = 14, wristThickness = 6;
  FingerModel finger[kFingers];
  V3 thumbBase;
  double thumbLen[3] = {};
  double thumbRadius[4] = {};
  std::map<std::string, std::array<double, 3>> curls;
  double frameX1 = -9, frameX2 = 49, frameY1 = -9, frameY2 = 50;
};

Model readModel(const std::string& path) {
  Model m;
  for (const auto& line : readSource(path)) {
    const std::string& key = line.words[0];
    if (key == "aspect") {
      m.aspect = number(line, 1);
    } else if (key == "origin") {
      m.worldX0 = number(line, 1);
      m.worldY0 = number(line, 2);
    } else if (key == "frame") {
      m.frameX1 = number(line, 1);
      m.frameX2 = number(line, 2);
      m.frameY1 = number(line, 3);
      m.frameY2 = number(line, 4);
    } else if (key == "palm") {
      m.palmBottomWidth = number(line, 1);
      m.palmTopWidth = number(line, 2);
      m.palmLength = number(line, 3);
      m.palmThickness = number(line, 4);
      m.palmRound = number(line, 5);
    } else if (key == "wrist") {
      m.wristWidth = number(line, 1);
      m.wristLength = number(line, 2);
      m.wristThickness = number(line, 3);
    } else if (fingerIndex(key) >= 0 || key == "thumb") {
      // <finger> base x y z  lengths a b c  radii r0 r1 r2 r3
      if (line.words.size() != 14 || line.words[1] != "base" || line.words[5] != "lengths" ||
          line.words[9] != "radii")
        fail(line, "expected: " + key + " base x y z lengths l1 l2 l3 radii r0 r1 r2 r3");
      V3 base = vector3(line, 2);
      double* len = key == "thumb" ? m.thumbLen : m.finger[fingerIndex(key)].len;
      double* radius = key == "thumb" ? m.thumbRadius : m.finger[fingerIndex(key)].radius;
      for (int i = 0; i < 3; ++i) len[i] = number(line, 6 + i);
      for (int i = 0; i < 4; ++i) radius[i] = number(line, 10 + i);
      if (key == "thumb")
        m.thumbBase = base;
      else
        m.finger[fingerIndex(key)].base = base;
    } else if (key == "curl") {
      if (line.words.size() != 5) fail(line, "expected: curl name b1 b2 b3");
      m.curls[line.words[1]] = {number(line, 2), number(line, 3), number(line, 4)};
    } else {
      fail(line, "unknown word '" + key + "'");
    }
  }
  return m;
}

// ---- Poses -------------------------------------------------------------------

struct FingerPose {
  double bend[3] = {0, 0, 0};
  double spread = 0;
  double lift = 0;
  double sweep = 0;  // the plane of the bends swung toward the thumb side
};

struct Pose {
  FingerPose finger[kFingers];
  V3 thumbDir[3] = {{0.4, 0.9, 0.3}, {0.3, 1, 0.2}, {0.2, 1, 0.1}};
  int reachFinger = -1;  // the thumb's tip goes to this finger's tip
  int reachJoint = 3;    // ... or to the end of its first or second segment
  V3 reachOffset;
  V3 reachBulge{1, 0, 0.6};
  bool thumbNail = false;
  double thumbTip = 1;    // the thumb's last segment widened, so that its tip reads in a fist
  double thumbReach = 1;  // its two phalanges lengthened, to close a wide circle
  double turn = 0, tilt = 0, roll = 0;
  double scale = 1, shiftX = 0, shiftY = 0;
  std::map<std::string, double> front;  // depth added to a part (or a finger's parts)
  std::vector<std::vector<V2>> traces;  // world points; an arrowhead at the end
};

void readPose(const std::string& dir, const std::string& name, const Model& model, Pose* pose,
              int depth) {
  if (depth > 4) throw std::runtime_error(name + ": 'like' goes round in a circle");
  for (const auto& line : readSource(dir + "/" + name + ".hand")) {
    const std::string& key = line.words[0];
    int f = fingerIndex(key);
    if (key == "like") {
      if (line.words.size() != 2) fail(line, "expected: like <shape>");
      readPose(dir, line.words[1], model, pose, depth + 1);
    } else if (f >= 0 || key == "fingers") {
      // <finger> b1 b2 b3 | <finger> <curl>, then "spread s", "lift z"
      size_t i = 1;
      std::array<double, 3> bend{};
      bool bendSet = false;
      auto named = [](const std::string& w) {
        return w == "spread" || w == "lift" || w == "sweep";
      };
      if (i < line.words.size() && model.curls.count(line.words[i])) {
        bend = model.curls.at(line.words[i]);
        bendSet = true;
        ++i;
      } else if (i < line.words.size() && !named(line.words[i])) {
        bend = {number(line, 1), number(line, 2), number(line, 3)};
        bendSet = true;
        i += 3;
      }
      int first = f >= 0 ? f : 0, last = f >= 0 ? f : kFingers - 1;
      for (int g = first; g <= last; ++g)
        if (bendSet)
          for (int k = 0; k < 3; ++k) pose->finger[g].bend[k] = bend[k];
      for (; i < line.words.size(); i += 2) {
        double v = number(line, i + 1);
        for (int g = first; g <= last; ++g) {
          if (line.words[i] == "spread")
            pose->finger[g].spread = v;
          else if (line.words[i] == "lift")
            pose->finger[g].lift = v;
          else if (line.words[i] == "sweep")
            pose->finger[g].sweep = v;
          else
            fail(line, "unknown word '" + line.words[i] + "'");
        }
      }
    } else if (key == "thumb") {
      // thumb d1 d2 d3 (three directions) | thumb d1 reach <finger> [dx dy dz]
      pose->thumbDir[0] = vector3(line, 1);
      if (line.words.size() >= 6 && line.words[4] == "reach") {
        // "middle" is the tip of the middle finger, "middle1" the joint at the
        // end of its first segment.
        std::string name = line.words[5];
        pose->reachJoint = 3;
        if (!name.empty() && name.back() >= '1' && name.back() <= '3') {
          pose->reachJoint = name.back() - '0';
          name.pop_back();
        }
        pose->reachFinger = fingerIndex(name);
        if (pose->reachFinger < 0) fail(line, "'" + line.words[5] + "' is not a finger");
        pose->reachOffset = line.words.size() >= 9 ? vector3(line, 6) : V3{};
      } else {
        if (line.words.size() != 10) fail(line, "expected: thumb x y z x y z x y z");
        pose->reachFinger = -1;
        pose->thumbDir[1] = vector3(line, 4);
        pose->thumbDir[2] = vector3(line, 7);
      }
    } else if (key == "bulge") {
      pose->reachBulge = vector3(line, 1);
    } else if (key == "thumbreach") {
      pose->thumbReach = number(line, 1);
    } else if (key == "thumbtip") {
      pose->thumbTip = number(line, 1);
    } else if (key == "thumbnail") {
      pose->thumbNail = line.words.size() < 2 || line.words[1] != "off";
    } else if (key == "turn") {
      pose->turn = number(line, 1);
    } else if (key == "tilt") {
      pose->tilt = number(line, 1);
    } else if (key == "roll") {
      pose->roll = number(line, 1);
    } else if (key == "scale") {
      pose->scale = number(line, 1);
    } else if (key == "shift") {
      pose->shiftX = number(line, 1);
      pose->shiftY = number(line, 2);
    } else if (key == "front") {
      pose->front[line.words.size() > 1 ? line.words[1] : ""] = number(line, 2);
    } else if (key == "trace") {
      if (line.words.size() < 5 || line.words.size() % 2 == 0)
        fail(line, "expected: trace x1 y1 x2 y2 ...");
      std::vector<V2> points;
      for (size_t i = 1; i + 1 < line.words.size(); i += 2)
        points.push_back({number(line, i), number(line, i + 1)});
      pose->traces.push_back(points);
    } else {
      fail(line, "unknown word '" + key + "'");
    }
  }
}

// ---- Posed parts ---------------------------------------------------------------

// A part of the hand in 3D: a tube between two discs, or a slab given by its
// corner points rounded by a radius. Joints name the neighbour the part grows
// out of: near a joint neither outline is drawn inside the other, so that no
// seam shows.
struct Joint {
  int other;
  V3 at;
  double radius;
};

struct Part3 {
  std::string name;
  std::string group;  // the finger it belongs to, or the part's own name
  std::vector<V3> points;
  std::vector<double> radii;
  std::vector<Joint> joints;
  std::vector<std::vector<V3>> marks;  // nails: open lines on the surface
};

struct Hand {
  std::vector<Part3> parts;
};

// A finger bends toward the viewer (out of the palm); `sweepDeg` swings the
// plane of its bends toward the thumb side, so that a curled index can close a
// circle with the thumb that faces the viewer.
V3 fingerDirection(double bendDeg, double spreadDeg, double sweepDeg = 0) {
  double b = rad(bendDeg), w = rad(sweepDeg);
  return rotZ({std::sin(b) * std::sin(w), std::cos(b), std::sin(b) * std::cos(w)}, -spreadDeg);
}

// The back of a finger segment bent by `bendDeg` (its nail side).
V3 fingerBack(double bendDeg, double spreadDeg, double sweepDeg = 0) {
  double b = rad(bendDeg), w = rad(sweepDeg);
  return rotZ({-std::cos(b) * std::sin(w), std::sin(b), -std::cos(b) * std::cos(w)}, -spreadDeg);
}

// The nail of a distal segment from `a` to `b`, on the side `normal`.
std::vector<V3> nail(V3 a, V3 b, double radius, V3 normal) {
  V3 d = b - a;
  double len = length(d);
  V3 u = unit(d);
  V3 side = unit(cross(u, normal)) * (0.62 * radius);
  V3 lift = normal * radius;
  V3 root = a + u * (len * 0.3) + lift;
  V3 tip = b + u * (radius * 0.35) + lift;
  return {root + side, tip + side, tip - side, root - side};
}

Hand buildHand(const Model& m, const Pose& pose) {
  Hand hand;
  auto add = [&](Part3 p) {
    hand.parts.push_back(std::move(p));
    return static_cast<int>(hand.parts.size()) - 1;
  };
  double inset = m.palmThickness / 2 - m.palmRound;
  Part3 palm{"palm", "palm", {}, {}, {}, {}};
  for (double z : {-inset, inset}) {
    palm.points.push_back({-m.palmBottomWidth / 2 + m.palmRound, m.palmRound, z});
    palm.points.push_back({m.palmBottomWidth / 2 - m.palmRound, m.palmRound, z});
    palm.points.push_back({m.palmTopWidth / 2 - m.palmRound, m.palmLength - m.palmRound, z});
    palm.points.push_back({-m.palmTopWidth / 2 + m.palmRound, m.palmLength - m.palmRound, z});
  }
  palm.radii.assign(palm.points.size(), m.palmRound);
  int palmId = add(palm);

  Part3 wrist{"wrist", "palm", {}, {}, {}, {}};
  double wz = m.wristThickness / 2 - 1.5;
  for (double z : {-wz, wz}) {
    wrist.points.push_back({-m.wristWidth / 2 + 1.5, 3, z});
    wrist.points.push_back({m.wristWidth / 2 - 1.5, 3, z});
    wrist.points.push_back({m.wristWidth / 2 - 1.5, -m.wristLength, z});
    wrist.points.push_back({-m.wristWidth / 2 + 1.5, -m.wristLength, z});
  }
  wrist.radii.assign(wrist.points.size(), 1.5);
  wrist.joints.push_back({palmId, {0, 0, 0}, m.wristWidth * 0.62});
  int wristId = add(wrist);
  hand.parts[palmId].joints.push_back({wristId, {0, 0, 0}, m.wristWidth * 0.62});

  V3 tips[kFingers][4];
  for (int f = 0; f < kFingers; ++f) {
    const FingerModel& fm = m.finger[f];
    const FingerPose& fp = pose.finger[f];
    V3 at = fm.base + V3{0, 0, fp.lift};
    double bend = 0;
    int previous = palmId;
    for (int s = 0; s < 3; ++s) {
      bend += fp.bend[s];
      V3 next = at + fingerDirection(bend, fp.spread, fp.sweep) * fm.len[s];
      Part3 seg{std::string(kFingerNames[f]) + std::to_string(s + 1),
                kFingerNames[f],
                {at, next},
                {fm.radius[s], fm.radius[s + 1]},
                {},
                {}};
      if (s == 2) {
        V3 dorsal = fingerBack(bend, fp.spread, fp.sweep);
        seg.marks.push_back(nail(at, next, fm.radius[3], dorsal));
      }
      double jr = fm.radius[s] * (s == 0 ? 1.25 : 1.2);
      seg.joints.push_back({previous, at, jr});
      int id = add(seg);
      hand.parts[previous].joints.push_back({id, at, jr});
      previous = id;
      at = next;
      tips[f][s + 1] = at;
    }
  }

  // The thumb: its first segment from the base; the other two either along
  // their own directions or bent so that the tip meets a finger's tip.
  V3 joints[4];
  joints[0] = m.thumbBase;
  joints[1] = joints[0] + unit(pose.thumbDir[0]) * m.thumbLen[0];
  if (pose.reachFinger >= 0) {
    V3 target = tips[pose.reachFinger][pose.reachJoint] + pose.reachOffset;
    V3 toward = target - joints[1];
    double d = length(toward);
    double l1 = m.thumbLen[1] * pose.thumbReach, l2 = m.thumbLen[2] * pose.thumbReach;
    V3 u = unit(toward);
    if (d >= l1 + l2 || d < 1e-6) {
      joints[2] = joints[1] + u * l1;
    } else {
      double a = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
      double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
      V3 w = unit(pose.reachBulge - u * dot(pose.reachBulge, u));
      joints[2] = joints[1] + u * a + w * h;
    }
    joints[3] = joints[2] + unit(target - joints[2]) * l2;
  } else {
    joints[2] = joints[1] + unit(pose.thumbDir[1]) * (m.thumbLen[1] * pose.thumbReach);
    joints[3] = joints[2] + unit(pose.thumbDir[2]) * (m.thumbLen[2] * pose.thumbReach);
  }
  double thumbRadius[4] = {m.thumbRadius[0], m.thumbRadius[1], m.thumbRadius[2] * pose.thumbTip,
                           m.thumbRadius[3] * pose.thumbTip};
  int previous = palmId;
  for (int s = 0; s < 3; ++s) {
    Part3 seg{"thumb" + std::to_string(s + 1),      "thumb", {joints[s], joints[s + 1]},
              {thumbRadius[s], thumbRadius[s + 1]}, {},      {}};
    double jr = thumbRadius[s] * 1.2;
    seg.joints.push_back({previous, joints[s], jr});
    if (s == 2 && pose.thumbNail) {
      V3 u = unit(joints[3] - joints[2]);
      V3 toward = unit(V3{0, 0, 1} - u * u.z);
      seg.marks.push_back(nail(joints[2], joints[3], thumbRadius[3], toward));
    }
    int id = add(seg);
    hand.parts[previous].joints.push_back({id, joints[s], jr});
    previous = id;
  }
  return hand;
}

// The hand turned as a whole: about the vertical axis, then tilted toward the
// viewer, then rolled in the picture plane, about the middle of the palm.
V3 orient(const Pose& pose, V3 p) {
  V3 pivot{0, 12, 0};
  return rotZ(rotX(rotY(p - pivot, pose.turn), pose.tilt), pose.roll) + pivot;
}

// ---- Hidden lines --------------------------------------------------------------

constexpr double kGrid = 100;  // clipper units per model unit

cl::IntPoint grid(double x, double y) {
  return {static_cast<cl::cInt>(std::llround(x * kGrid)),
          static_cast<cl::cInt>(std::llround(y * kGrid))};
}

cl::Path convexHull(std::vector<V2> pts) {
  std::sort(pts.begin(), pts.end(),
            [](V2 a, V2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto turn = [](V2 o, V2 a, V2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<V2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && turn(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k - 1);
  cl::Path path;
  for (V2 p : hull) path.push_back(grid(p.x, p.y));
  return path;
}

cl::Path discsHull(const std::vector<V2>& centres, const std::vector<double>& radii) {
  std::vector<V2> pts;
  constexpr int kSteps = 36;
  for (size_t i = 0; i < centres.size(); ++i)
    for (int s = 0; s < kSteps; ++s) {
      double a = 2 * kPi * s / kSteps;
      pts.push_back({centres[i].x + radii[i] * std::cos(a), centres[i].y + radii[i] * std::sin(a)});
    }
  return convexHull(pts);
}

cl::Path disc(V2 c, double r) { return discsHull({c}, {r}); }

cl::Paths unite(const cl::Paths& a) {
  cl::Clipper c;
  c.AddPaths(a, cl::ptSubject, true);
  cl::Paths out;
  c.Execute(cl::ctUnion, out, cl::pftNonZero, cl::pftNonZero);
  return out;
}

cl::Paths intersect(const cl::Paths& a, const cl::Paths& b) {
  cl::Clipper c;
  c.AddPaths(a, cl::ptSubject, true);
  c.AddPaths(b, cl::ptClip, true);
  cl::Paths out;
  c.Execute(cl::ctIntersection, out, cl::pftNonZero, cl::pftNonZero);
  return out;
}

// The parts of the open lines `lines` that lie outside `cover`.
cl::Paths openOutside(const cl::Paths& lines, const cl::Paths& cover, bool inside = false) {
  if (cover.empty() && !inside) return lines;
  cl::Clipper c;
  c.AddPaths(lines, cl::ptSubject, false);
  c.AddPaths(cover, cl::ptClip, true);
  cl::PolyTree tree;
  c.Execute(inside ? cl::ctIntersection : cl::ctDifference, tree, cl::pftNonZero, cl::pftNonZero);
  cl::Paths out;
  cl::OpenPathsFromPolyTree(tree, out);
  return out;
}

// A group is what is drawn as one outline: the palm with the wrist, a finger,
// the thumb. Its segments are united first, so that no seam shows at their
// joints; hidden lines are then removed group by group, front to back.
struct Group {
  std::string name;
  cl::Paths parts;
  double depthSum = 0;
  int depthCount = 0;
  cl::Paths outline;
  double depth = 0;
  std::vector<cl::Path> marks;
  std::vector<std::pair<int, cl::Path>> zones;  // other group, disc round the joint
};

// Every visible line of the posed hand, in model units (x, y of the front view).
std::vector<std::vector<V2>> visibleLines(const Hand& hand, const Pose& pose) {
  auto flat = [&](V3 p) {
    V3 q = orient(pose, p);
    return V2{q.x, q.y};
  };
  std::vector<Group> groups;
  std::vector<int> groupOf;
  for (const Part3& p : hand.parts) {
    int g = 0;
    while (g < static_cast<int>(groups.size()) && groups[g].name != p.group) ++g;
    if (g == static_cast<int>(groups.size()))
      groups.push_back(Group{p.group, {}, 0, 0, {}, 0, {}, {}});
    groupOf.push_back(g);
  }
  for (size_t i = 0; i < hand.parts.size(); ++i) {
    const Part3& p = hand.parts[i];
    Group& group = groups[groupOf[i]];
    std::vector<V2> centres;
    double depth = 0;
    for (V3 v : p.points) {
      centres.push_back(flat(v));
      depth += orient(pose, v).z;
    }
    group.parts.push_back(discsHull(centres, p.radii));
    group.depthSum +=
        depth / p.points.size() + (pose.front.count(p.name) ? pose.front.at(p.name) : 0);
    group.depthCount += 1;
    for (const auto& mark : p.marks) {
      // A nail shows only where it faces the viewer.
      V3 a = orient(pose, mark[0]), b = orient(pose, mark[1]), c = orient(pose, mark[2]);
      V3 dorsal = unit(cross(unit(b - a), unit(c - b)));
      if (dorsal.z < 0.4 && !(p.group == "thumb" && pose.thumbNail)) continue;
      cl::Path path;
      for (V3 v : mark) {
        V2 f = flat(v);
        path.push_back(grid(f.x, f.y));
      }
      group.marks.push_back(path);
    }
    for (const Joint& j : p.joints)
      if (groupOf[j.other] != groupOf[i])
        group.zones.push_back({groupOf[j.other], disc(flat(j.at), j.radius)});
  }
  for (Group& g : groups) {
    g.outline = unite(g.parts);
    g.depth = g.depthSum / g.depthCount + (pose.front.count(g.name) ? pose.front.at(g.name) : 0);
  }
  std::vector<int> order(groups.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return groups[a].depth > groups[b].depth; });

  std::vector<std::vector<V2>> result;
  auto keep = [&](const cl::Paths& paths) {
    for (const auto& path : paths) {
      std::vector<V2> line;
      for (const auto& p : path) line.push_back({p.X / kGrid, p.Y / kGrid});
      if (line.size() >= 2) result.push_back(line);
    }
  };
  cl::Paths inFront;
  for (int id : order) {
    const Group& group = groups[id];
    // Where a group grows out of another (a finger out of the palm), neither
    // outline is drawn inside the other near the joint.
    cl::Paths cover = inFront;
    for (const auto& [other, zone] : group.zones) {
      cl::Paths z = intersect(groups[other].outline, {zone});
      cover.insert(cover.end(), z.begin(), z.end());
    }
    for (const Group& other : groups)
      for (const auto& [back, zone] : other.zones)
        if (back == id) {
          cl::Paths z = intersect(other.outline, {zone});
          cover.insert(cover.end(), z.begin(), z.end());
        }
    cover = unite(cover);
    cl::Paths rings;
    for (cl::Path ring : group.outline) {
      ring.push_back(ring.front());
      rings.push_back(ring);
    }
    keep(openOutside(rings, cover));
    keep(openOutside(group.marks, inFront));
    inFront.insert(inFront.end(), group.outline.begin(), group.outline.end());
    inFront = unite(inFront);
  }
  return result;
}

// ---- Quantising to the world grid -----------------------------------------------

struct W2 {
  double x, y;  // world units
};

// Screen pixels per world unit in the fingerspelling window.
constexpr double kPxX = 639.0 / 100, kPxY = 349.0 / 75;

double pxDistance(W2 a, W2 b) { return std::hypot((a.x - b.x) * kPxX, (a.y - b.y) * kPxY); }

Polyline quantise(const std::vector<W2>& line) {
  std::vector<PixelPoint> px;
  for (W2 w : line) px.push_back({w.x * kPxX, w.y * kPxY});
  std::vector<bool> keep = cornersToKeep(px, 1.8);
  Polyline out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!keep[i]) continue;
    Point p{static_cast<int>(std::lround(line[i].x)), static_cast<int>(std::lround(line[i].y))};
    if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
    out.push_back(p);
  }
  return out;
}

bool same(Point a, Point b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void dropCollinear(Polyline* line) {
  Polyline out;
  for (Point p : *line) {
    if (!out.empty() && same(out.back(), p)) continue;
    while (out.size() >= 2) {
      Point a = out[out.size() - 2], b = out.back();
      long cr =
          static_cast<long>(b.x - a.x) * (p.y - b.y) - static_cast<long>(b.y - a.y) * (p.x - b.x);
      long dt =
          static_cast<long>(b.x - a.x) * (p.x - b.x) + static_cast<long>(b.y - a.y) * (p.y - b.y);
      if (cr == 0 && dt > 0)
        out.pop_back();
      else
        break;
    }
    out.push_back(p);
  }
  *line = out;
}

std::vector<Polyline> chainPolylines(std::vector<Polyline> lines) {
  std::vector<Polyline> out;
  std::vector<bool> used(lines.size(), false);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    Polyline cur = lines[i];
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t j = 0; j < lines.size(); ++j) {
        if (used[j]) continue;
        Polyline next = lines[j];
        if (same(cur.back(), next.back())) std::reverse(next.begin(), next.end());
        if (same(cur.back(), next.front())) {
          cur.insert(cur.end(), next.begin() + 1, next.end());
        } else {
          if (same(cur.front(), next.front())) std::reverse(next.begin(), next.end());
          if (!same(cur.front(), next.back())) continue;
          next.insert(next.end(), cur.begin() + 1, cur.end());
          cur = next;
        }
        used[j] = true;
        grew = true;
      }
    }
    dropCollinear(&cur);
    if (cur.size() >= 2) out.push_back(cur);
  }
  return out;
}

namespace {

std::string field(int v) {
  if (v < -9 || v > 99) throw std::runtime_error("a coordinate out of the field range");
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2d", v);
  return buf;
}

// The lines of one shape in world units, ready to be written.
std::vector<Polyline> drawShapeLines(const Model& m, const Pose& pose) {
  Hand hand = buildHand(m, pose);
  std::vector<std::vector<W2>> world;
  for (const auto& line : visibleLines(hand, pose)) {
    std::vector<W2> w;
    for (V2 p : line)
      w.push_back({m.worldX0 + m.aspect * pose.scale * p.x + pose.shiftX,
                   m.worldY0 + pose.scale * p.y + pose.shiftY});
    world.push_back(w);
  }
  for (const auto& trace : pose.traces) {
    std::vector<W2> w;
    for (V2 p : trace) w.push_back({p.x, p.y});
    world.push_back(w);
    // The arrowhead: two barbs back from the end, at 28 degrees, in
    // screen-true proportions.
    W2 end = w.back(), before = w[w.size() - 2];
    double dx = (end.x - before.x) * kPxX, dy = (end.y - before.y) * kPxY;
    double l = std::hypot(dx, dy);
    dx /= l;
    dy /= l;
    double barbPx = 24;
    std::vector<W2> head;
    for (double side : {1.0, -1.0}) {
      double a = rad(28) * side;
      double bx = -(dx * std::cos(a) - dy * std::sin(a)) * barbPx;
      double by = -(dx * std::sin(a) + dy * std::cos(a)) * barbPx;
      head.push_back({end.x + bx / kPxX, end.y + by / kPxY});
      if (side > 0) head.push_back(end);
    }
    world.push_back(head);
  }

  // Everything outside the frame is cut away (the wrist runs out of it).
  cl::Paths open;
  for (const auto& w : world) {
    cl::Path p;
    for (W2 q : w) p.push_back(grid(q.x, q.y));
    open.push_back(p);
  }
  cl::Path frame{grid(m.frameX1, m.frameY1), grid(m.frameX2, m.frameY1), grid(m.frameX2, m.frameY2),
                 grid(m.frameX1, m.frameY2)};
  cl::Paths inFrame = openOutside(open, {frame}, true);

  std::vector<Polyline> lines;
  for (const auto& p : inFrame) {
    std::vector<W2> w;
    for (const auto& q : p) w.push_back({q.X / kGrid, q.Y / kGrid});
    double total = 0;
    for (size_t i = 1; i < w.size(); ++i) total += pxDistance(w[i - 1], w[i]);
    if (total < 4.5) continue;  // a tick where a line meets a part in front
    Polyline q = quantise(w);
    if (q.size() >= 2) lines.push_back(q);
  }
  return chainPolylines(lines);
}

}  // namespace

std::string encodePath(const std::string& header, const std::vector<Polyline>& lines, bool mirror) {
  std::string out = header;
  for (const auto& line : lines)
    for (size_t i = 0; i < line.size(); ++i) {
      int x = mirror ? 40 - line[i].x : line[i].x;
      // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about the
      // temporaries of a chained string sum in an optimised build.
      if (i == 0) out += 'M';
      out += field(x);
      out += field(line[i].y);
    }
  return out + "Z\n";
}

namespace {

void markCorners(const std::vector<PixelPoint>& in, size_t first, size_t last, double tolPx,
                 std::vector<bool>* keep) {
  if (last <= first + 1) return;
  const PixelPoint a = in[first], b = in[last];
  double len = std::hypot(b.x - a.x, b.y - a.y);
  double worst = -1;
  size_t at = first;
  for (size_t i = first + 1; i < last; ++i) {
    const PixelPoint p = in[i];
    double d = len < 1e-9 ? std::hypot(p.x - a.x, p.y - a.y)
                          : std::fabs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / len;
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst > tolPx) {
    (*keep)[at] = true;
    markCorners(in, first, at, tolPx, keep);
    markCorners(in, at, last, tolPx, keep);
  }
}

}  // namespace

std::vector<bool> cornersToKeep(const std::vector<PixelPoint>& line, double tolPx) {
  std::vector<bool> keep(line.size(), false);
  if (line.empty()) return keep;
  keep.front() = keep.back() = true;
  markCorners(line, 0, line.size() - 1, tolPx, &keep);
  return keep;
}

std::vector<std::string> generate(const std::string& sourceDir) {
  Model model = readModel(sourceDir + "/model.hand");
  std::map<char, std::vector<Polyline>> drawn;
  for (char c = 'A'; c <= 'Z'; ++c) {
    Pose pose;
    readPose(sourceDir, std::string(1, c), model, &pose, 0);
    drawn[c] = drawShapeLines(model, pose);
  }
  for (char c = '0'; c <= '9'; ++c) {
    Pose pose;
    readPose(sourceDir, std::string(1, c), model, &pose, 0);
    drawn[c] = drawShapeLines(model, pose);
  }
  std::vector<std::string> lines;
  for (int code = 32; code <= 128; ++code) {
    char c = static_cast<char>(code);
    if (c >= 'A' && c <= 'Z') {
      lines.push_back(encodePath(std::string(1, c) + " R  ", drawn[c], false));
    } else if (c >= 'a' && c <= 'z') {
      lines.push_back(
          encodePath(std::string(1, c) + " L  ", drawn[static_cast<char>(c - 32)], true));
    } else if (c >= '0' && c <= '9') {
      lines.push_back(encodePath(std::string(1, c) + " RL ", drawn[c], false));
    } else {
      lines.push_back("     Z\n");
    }
  }
  return lines;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& l : lines) out << l;
  return static_cast<bool>(out.flush());
}

}  // namespace handgen
