// A pose of the hand model: how each finger and the thumb bend, and (for the
// alphabet's own view) how the whole hand is turned, scaled and shifted.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/handlib/geometry.h"

namespace handlib {

struct Model;

constexpr int kFingers = 4;
extern const char* const kFingerNames[kFingers];  // index, middle, ring, little

// 0..3 for a finger's name, -1 for anything else.
int fingerIndex(const std::string& name);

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
  // The alphabet's view of the hand: turned, tilted, rolled, scaled, shifted.
  // A sign poses the hand in space instead and ignores these.
  double turn = 0, tilt = 0, roll = 0;
  double scale = 1, shiftX = 0, shiftY = 0;
  std::map<std::string, double> front;  // depth added to a part (or a finger's parts)
  std::vector<std::vector<V2>> traces;  // world points; an arrowhead at the end
};

// Reads the pose `name` (the file name.hand in the first of `dirs` that has
// it) over `pose`; "like" builds on another pose first. Throws
// std::runtime_error naming the file and line of a fault.
void readPose(const std::vector<std::string>& dirs, const std::string& name, const Model& model,
              Pose* pose);

// The alphabet's view: the hand turned about the vertical axis, then tilted
// toward the viewer, then rolled in the picture plane, about the middle of
// the palm.
V3 orient(const Pose& pose, V3 p);

}  // namespace handlib
