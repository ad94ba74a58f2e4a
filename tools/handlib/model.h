// The hand model: a right hand seen from the front with the palm toward the
// viewer (x to the thumb side, y up along the fingers, z out of the palm),
// made of tubes and rounded slabs, and the same hand built in a pose.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/handlib/geometry.h"
#include "tools/handlib/pose.h"

namespace handlib {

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

// Reads model.hand. Throws std::runtime_error naming the file and line of a
// fault.
Model readModel(const std::string& path);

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

// The points of a hand that a sign can put on a place or lead a movement
// with, in model units: "index" (the index fingertip), "fingertips",
// "thumb" (its tip), "palm", "heel", "side" (the little finger's edge),
// "knuckles", "back", "wrist", and with an arm "forearm" and "elbow".
struct Hand {
  std::vector<Part3> parts;
  std::map<std::string, V3> points;
};

// A forearm from the wrist, along `direction` (model space), `length` long.
struct Arm {
  V3 direction{0, -1, 0};
  double length = 0;
};

// The hand in `pose`, in model space; with `arm`, the forearm as one more part.
Hand buildHand(const Model& m, const Pose& pose, const Arm* arm = nullptr);

}  // namespace handlib
