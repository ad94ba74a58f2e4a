// Hidden lines: a posed hand seen along the z axis of a view, each part
// outlined where nothing nearer covers it.
#pragma once

#include <functional>
#include <polyclipping/clipper.hpp>
#include <string>
#include <vector>

#include "tools/handlib/model.h"

namespace handlib {

namespace cl = ClipperLib;

constexpr double kGrid = 100;  // clipper units per model unit

cl::IntPoint grid(double x, double y);

// How the hand is seen: `place` takes a model point into the view (x right,
// y up, z toward the viewer), by rotations and mirrors only, so that the
// model's radii stay true. A pose's "front" depths are added along z times
// `frontAlong`. A mirrored view (a left hand) turns the surface's sides
// round, which the test of a nail facing the viewer needs to know.
struct View {
  std::function<V3(V3)> place;
  double frontAlong = 1;
  bool mirrored = false;
  // Drawn at a small size a hand reads by its outline: parts whose groups
  // this names alike are outlined together (curled fingers as one fist), and
  // the nails can be left out.
  std::function<std::string(const std::string&)> outlineGroup;
  // Where groups are outlined together, the lines between them are still
  // drawn within this distance (model units) in from the shared outline, so
  // that a fist shows the creases of its knuckle row and is not a plain box.
  double creaseReach = 0;
  bool nails = true;
  // Which group hides which is decided where they overlap, not by their
  // mean depths: seen from above, a thumb across a fist is nearer where it
  // crosses it though the fingers rise nearer on average.
  bool localDepth = false;
};

struct Visible {
  std::vector<std::vector<V2>> lines;  // the visible lines, in view x, y
  cl::Paths cover;                     // the area the whole hand covers
  // The area of the hand itself, without the wrist and the forearm: what a
  // frame may not cut (the stub of the arm may run out of a picture).
  cl::Paths handCover;
};

Visible visibleLines(const Hand& hand, const Pose& pose, const View& view);

// The parts of the open `lines` outside `cover` (with `inside`, inside it).
cl::Paths openOutside(const cl::Paths& lines, const cl::Paths& cover, bool inside = false);

// The union of closed paths (non-zero filling).
cl::Paths unite(const cl::Paths& a);

// Closed paths grown by `by` (shrunk where negative) all round, with round
// corners; `by` in the units that kGrid scales.
cl::Paths grown(const cl::Paths& a, double by);

}  // namespace handlib
