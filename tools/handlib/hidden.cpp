#include "tools/handlib/hidden.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace handlib {

cl::IntPoint grid(double x, double y) {
  return {static_cast<cl::cInt>(std::llround(x * kGrid)),
          static_cast<cl::cInt>(std::llround(y * kGrid))};
}

namespace {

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

cl::Paths intersect(const cl::Paths& a, const cl::Paths& b) {
  cl::Clipper c;
  c.AddPaths(a, cl::ptSubject, true);
  c.AddPaths(b, cl::ptClip, true);
  cl::Paths out;
  c.Execute(cl::ctIntersection, out, cl::pftNonZero, cl::pftNonZero);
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

}  // namespace

cl::Paths unite(const cl::Paths& a) {
  cl::Clipper c;
  c.AddPaths(a, cl::ptSubject, true);
  cl::Paths out;
  c.Execute(cl::ctUnion, out, cl::pftNonZero, cl::pftNonZero);
  return out;
}

// The parts of the open lines `lines` that lie outside `cover`.
cl::Paths openOutside(const cl::Paths& lines, const cl::Paths& cover, bool inside) {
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

// Every visible line of the posed hand, in model units (x, y of the front view).
Visible visibleLines(const Hand& hand, const Pose& pose, const View& view) {
  auto flat = [&](V3 p) {
    V3 q = view.place(p);
    return V2{q.x, q.y};
  };
  std::vector<Group> groups;
  std::vector<int> groupOf;
  for (const Part3& p : hand.parts) {
    std::string name = view.outlineGroup ? view.outlineGroup(p.group) : p.group;
    int g = 0;
    while (g < static_cast<int>(groups.size()) && groups[g].name != name) ++g;
    if (g == static_cast<int>(groups.size()))
      groups.push_back(Group{name, {}, 0, 0, {}, 0, {}, {}});
    groupOf.push_back(g);
  }
  for (size_t i = 0; i < hand.parts.size(); ++i) {
    const Part3& p = hand.parts[i];
    Group& group = groups[groupOf[i]];
    std::vector<V2> centres;
    double depth = 0;
    for (V3 v : p.points) {
      centres.push_back(flat(v));
      depth += view.place(v).z;
    }
    group.parts.push_back(discsHull(centres, p.radii));
    group.depthSum += depth / p.points.size() +
                      (pose.front.count(p.name) ? pose.front.at(p.name) * view.frontAlong : 0);
    group.depthCount += 1;
    for (const auto& mark : p.marks) {
      if (!view.nails) break;
      // A nail shows only where it faces the viewer.
      V3 a = view.place(mark[0]), b = view.place(mark[1]), c = view.place(mark[2]);
      V3 dorsal = unit(cross(unit(b - a), unit(c - b)));
      if (view.mirrored) dorsal = dorsal * -1;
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
    g.depth = g.depthSum / g.depthCount +
              (pose.front.count(g.name) ? pose.front.at(g.name) * view.frontAlong : 0);
  }
  std::vector<int> order(groups.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return groups[a].depth > groups[b].depth; });

  Visible result;
  auto keep = [&](const cl::Paths& paths) {
    for (const auto& path : paths) {
      std::vector<V2> line;
      for (const auto& p : path) line.push_back({p.X / kGrid, p.Y / kGrid});
      if (line.size() >= 2) result.lines.push_back(line);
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
  result.cover = inFront;
  return result;
}

}  // namespace handlib
