#include "tools/handlib/model.h"

#include <algorithm>
#include <cmath>

#include "tools/handlib/source.h"

namespace handlib {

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

namespace {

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

// A nail: its half width and where it begins along the last segment, and
// how far it reaches past the segment's end, in radii.
constexpr double kNailHalfWidth = 0.62, kNailRoot = 0.3, kNailOverTip = 0.35;
// The disc round the wrist's joint with the palm, in wrist widths; the
// wrist's rounding and how far it reaches up into the palm (model units).
constexpr double kWristJoint = 0.62, kWristRound = 1.5, kWristOverlap = 3;
// The discs round a finger's joints, in the radius of the segment: at the
// knuckle, and at the others (the thumb's too).
constexpr double kKnuckleJoint = 1.25, kFingerJoint = 1.2;

// The nail of a distal segment from `a` to `b`, on the side `normal`.
std::vector<V3> nail(V3 a, V3 b, double radius, V3 normal) {
  V3 d = b - a;
  double len = length(d);
  V3 u = unit(d);
  V3 side = unit(cross(u, normal)) * (kNailHalfWidth * radius);
  V3 lift = normal * radius;
  V3 root = a + u * (len * kNailRoot) + lift;
  V3 tip = b + u * (radius * kNailOverTip) + lift;
  return {root + side, tip + side, tip - side, root - side};
}

}  // namespace

Hand buildHand(const Model& m, const Pose& pose, const Arm* arm) {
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
  double wz = m.wristThickness / 2 - kWristRound;
  for (double z : {-wz, wz}) {
    wrist.points.push_back({-m.wristWidth / 2 + kWristRound, kWristOverlap, z});
    wrist.points.push_back({m.wristWidth / 2 - kWristRound, kWristOverlap, z});
    wrist.points.push_back({m.wristWidth / 2 - kWristRound, -m.wristLength, z});
    wrist.points.push_back({-m.wristWidth / 2 + kWristRound, -m.wristLength, z});
  }
  wrist.radii.assign(wrist.points.size(), kWristRound);
  wrist.joints.push_back({palmId, {0, 0, 0}, m.wristWidth * kWristJoint});
  int wristId = add(wrist);
  hand.parts[palmId].joints.push_back({wristId, {0, 0, 0}, m.wristWidth * kWristJoint});

  V3 tips[kFingers][4];
  for (int f = 0; f < kFingers; ++f) {
    const FingerModel& fm = m.finger[f];
    const FingerPose& fp = pose.finger[f];
    V3 at = fm.base + V3{0, 0, fp.lift};
    tips[f][0] = at;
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
      double jr = fm.radius[s] * (s == 0 ? kKnuckleJoint : kFingerJoint);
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
    double jr = thumbRadius[s] * kFingerJoint;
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

  // The points a sign places or leads with. Tips lie at the end of the
  // finger's round cap, the palm and heel on the palm's surface.
  auto tipOf = [&](int f) {
    V3 d = unit(tips[f][3] - tips[f][2]);
    return tips[f][3] + d * m.finger[f].radius[3];
  };
  double half = m.palmThickness / 2;
  hand.points["index"] = tipOf(0);
  hand.points["middle"] = tipOf(1);
  hand.points["fingertips"] = (tipOf(0) + tipOf(1) + tipOf(2) + tipOf(3)) * 0.25;
  hand.points["thumb"] = joints[3] + unit(joints[3] - joints[2]) * thumbRadius[3];
  hand.points["palm"] = {0, m.palmLength * 0.55, half};
  hand.points["heel"] = {0, m.palmRound + 1, half};
  hand.points["back"] = {0, m.palmLength * 0.55, -half};
  hand.points["side"] = {-m.palmBottomWidth / 2 - 0.5, m.palmLength * 0.5, 0};
  hand.points["wrist"] = {0, -m.wristLength * 0.5, 0};
  // The knuckles: the back of the knuckle row for an open hand; the middle
  // joints, where the hand is closed into a fist.
  constexpr double kFistBendDeg = 45;
  if (pose.finger[1].bend[0] > kFistBendDeg) {
    V3 k = (tips[0][1] + tips[1][1] + tips[2][1] + tips[3][1]) * 0.25;
    V3 out = unit(tips[1][1] - tips[1][0]);
    hand.points["knuckles"] = k + out * m.finger[1].radius[1];
  } else {
    hand.points["knuckles"] = {0, m.palmLength, -half};
  }

  if (arm && arm->length > 0) {
    V3 from{0, -m.wristLength * 0.6, 0};
    V3 to = from + unit(arm->direction) * arm->length;
    double r = m.wristWidth / 2;
    Part3 fore{"arm", "arm", {from, to}, {r * 0.95, r * 1.15}, {}, {}};
    fore.joints.push_back({wristId, from, r * 1.3});
    int id = add(fore);
    hand.parts[wristId].joints.push_back({id, from, r * 1.3});
    hand.points["forearm"] = (from + to) * 0.5;
    hand.points["elbow"] = to;
  }
  return hand;
}

}  // namespace handlib
