#include "tools/handgen/handgen.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "tools/handlib/hidden.h"

namespace handgen {

using namespace handlib;

namespace {

// How far a rounded line may stray from the exact outline (pixels).
constexpr double kCornerTolerancePx = 1.8;
// Lines shorter than this (pixels) are ticks left where a line meets a part
// in front of it.
constexpr double kTickPx = 4.5;
// A trace's arrowhead: barbs this long (pixels), this far off the line.
constexpr double kBarbPx = 24, kBarbDeg = 28;
// hands.dct holds the shapes of character codes 32 to 128.
constexpr int kFirstCode = 32, kLastCode = 128;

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
  std::vector<bool> keep = cornersToKeep(px, kCornerTolerancePx);
  Polyline out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!keep[i]) continue;
    Point p{static_cast<int>(std::lround(line[i].x)), static_cast<int>(std::lround(line[i].y))};
    if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
    out.push_back(p);
  }
  return out;
}

}  // namespace

// The lines of one shape in world units, ready to be written.
std::vector<Polyline> shapeLines(const Model& m, const Pose& pose) {
  Hand hand = buildHand(m, pose);
  std::vector<std::vector<W2>> world;
  View view;
  view.place = [&](V3 p) { return orient(pose, p); };
  for (const auto& line : visibleLines(hand, pose, view).lines) {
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
    double barbPx = kBarbPx;
    std::vector<W2> head;
    for (double side : {1.0, -1.0}) {
      double a = rad(kBarbDeg) * side;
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
    if (total < kTickPx) continue;  // a tick where a line meets a part in front
    Polyline q = quantise(w);
    if (q.size() >= 2) lines.push_back(q);
  }
  return chainPolylines(lines);
}

std::vector<std::string> generate(const std::string& sourceDir) {
  Model model = readModel(sourceDir + "/model.hand");
  std::map<char, std::vector<Polyline>> drawn;
  for (char c = 'A'; c <= 'Z'; ++c) {
    Pose pose;
    readPose({sourceDir}, std::string(1, c), model, &pose);
    drawn[c] = shapeLines(model, pose);
  }
  for (char c = '0'; c <= '9'; ++c) {
    Pose pose;
    readPose({sourceDir}, std::string(1, c), model, &pose);
    drawn[c] = shapeLines(model, pose);
  }
  std::vector<std::string> lines;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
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

}  // namespace handgen
