#include "tools/handlib/hidden.h"

#include <algorithm>
#include <cmath>
#include <map>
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
  // Points through the group's body as seen (x, y, depth), with the radius
  // of the body there: where two groups overlap, these tell which is nearer.
  std::vector<V3> samples;
  std::vector<double> sampleRadius;
};

// Samples through a part: along a tube, or across each face of a slab.
void samplePart(const Part3& p, const View& view, double bias, Group* g) {
  auto add = [&](V3 model, double r) {
    V3 v = view.place(model);
    g->samples.push_back({v.x, v.y, v.z + bias});
    g->sampleRadius.push_back(r);
  };
  constexpr int kSteps = 4;
  if (p.points.size() == 2) {
    for (int k = 0; k <= kSteps; ++k) {
      double t = static_cast<double>(k) / kSteps;
      add(p.points[0] * (1 - t) + p.points[1] * t, p.radii[0] * (1 - t) + p.radii[1] * t);
    }
    return;
  }
  for (size_t layer = 0; layer + 3 < p.points.size(); layer += 4) {
    const V3* c = &p.points[layer];
    for (int i = 0; i <= kSteps; ++i)
      for (int j = 0; j <= kSteps; ++j) {
        double u = static_cast<double>(i) / kSteps, w = static_cast<double>(j) / kSteps;
        V3 bottom = c[0] * (1 - u) + c[1] * u, top = c[3] * (1 - u) + c[2] * u;
        add(bottom * (1 - w) + top * w, p.radii[layer]);
      }
  }
}

// The order front to back: wherever two groups overlap as seen, the one
// nearer there goes first; groups that do not overlap, or that overlap each
// other both ways round, keep the order of their mean depth.
std::vector<int> localOrder(const std::vector<Group>& groups) {
  size_t n = groups.size();
  std::vector<std::vector<bool>> before(n, std::vector<bool>(n, false));
  for (size_t a = 0; a < n; ++a)
    for (size_t b = a + 1; b < n; ++b) {
      double best = 1e18;
      double da = 0, db = 0;
      const Group &ga = groups[a], &gb = groups[b];
      for (size_t i = 0; i < ga.samples.size(); ++i)
        for (size_t j = 0; j < gb.samples.size(); ++j) {
          V3 p = ga.samples[i], q = gb.samples[j];
          double gap = std::hypot(p.x - q.x, p.y - q.y) - ga.sampleRadius[i] - gb.sampleRadius[j];
          if (gap < best) {
            best = gap;
            da = p.z;
            db = q.z;
          }
        }
      if (best >= 0) continue;
      (da >= db ? before[a][b] : before[b][a]) = true;
    }
  std::vector<int> byDepth(n);
  for (size_t i = 0; i < n; ++i) byDepth[i] = static_cast<int>(i);
  std::stable_sort(byDepth.begin(), byDepth.end(),
                   [&](int a, int b) { return groups[a].depth > groups[b].depth; });
  std::vector<int> order;
  std::vector<bool> done(n, false);
  while (order.size() < n) {
    int pick = -1;
    for (int g : byDepth) {
      if (done[g]) continue;
      bool blocked = false;
      for (size_t h = 0; h < n; ++h) blocked |= !done[h] && before[h][g];
      if (!blocked) {
        pick = g;
        break;
      }
    }
    if (pick < 0)
      for (int g : byDepth)
        if (!done[g]) {
          pick = g;
          break;
        }
    done[pick] = true;
    order.push_back(pick);
  }
  return order;
}

}  // namespace

cl::Paths grown(const cl::Paths& a, double by) {
  cl::ClipperOffset o;
  o.AddPaths(a, cl::jtRound, cl::etClosedPolygon);
  cl::Paths out;
  o.Execute(out, by * kGrid);
  return out;
}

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
  cl::Paths handParts;
  cl::Paths partPath;  // each part's outline, in the order of hand.parts
  for (const Part3& p : hand.parts) {
    std::string name = view.outlineGroup ? view.outlineGroup(p.group) : p.group;
    int g = 0;
    while (g < static_cast<int>(groups.size()) && groups[g].name != name) ++g;
    if (g == static_cast<int>(groups.size()))
      groups.push_back(Group{name, {}, 0, 0, {}, 0, {}, {}, {}, {}});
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
    partPath.push_back(group.parts.back());
    if (p.name != "wrist" && p.name != "arm") handParts.push_back(group.parts.back());
    if (view.localDepth)
      samplePart(
          p, view,
          (pose.front.count(p.name) ? pose.front.at(p.name) * view.frontAlong : 0) +
              (pose.front.count(group.name) ? pose.front.at(group.name) * view.frontAlong : 0),
          &group);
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
  // The members of a group outlined together (the fingers of a fist), each
  // with its own outline and depth, for the creases between them.
  struct Member {
    int group;
    cl::Paths parts;
    double depth = 0;
    int count = 0;
  };
  std::map<std::string, Member> members;
  if (view.creaseReach > 0)
    for (size_t i = 0; i < hand.parts.size(); ++i) {
      const Part3& p = hand.parts[i];
      if (groups[groupOf[i]].name == p.group) continue;
      Member& m = members[p.group];
      m.group = groupOf[i];
      m.parts.push_back(partPath[i]);
      double depth = 0;
      for (V3 v : p.points) depth += view.place(v).z;
      m.depth += depth / p.points.size();
      m.count += 1;
    }
  for (Group& g : groups) {
    g.outline = unite(g.parts);
    g.depth = g.depthSum / g.depthCount +
              (pose.front.count(g.name) ? pose.front.at(g.name) * view.frontAlong : 0);
  }
  // A member's outline where no nearer member of its group covers it, kept
  // only in the band just inside the group's outline.
  for (auto& [name, m] : members)
    m.depth =
        m.depth / m.count + (pose.front.count(name) ? pose.front.at(name) * view.frontAlong : 0);
  for (auto& [name, m] : members) {
    const Group& g = groups[m.group];
    cl::Paths nearer;
    for (const auto& [otherName, other] : members)
      if (other.group == m.group && otherName != name && other.depth > m.depth)
        nearer.insert(nearer.end(), other.parts.begin(), other.parts.end());
    cl::Paths rings;
    for (cl::Path ring : unite(m.parts)) {
      ring.push_back(ring.front());
      rings.push_back(ring);
    }
    constexpr double kOffOutline = 0.6;  // model units clear of the outline itself
    cl::Paths band = grown(g.outline, -kOffOutline);
    cl::Paths core = grown(g.outline, -view.creaseReach);
    cl::Paths lines = openOutside(openOutside(rings, unite(nearer)), band, true);
    lines = openOutside(lines, core);
    groups[m.group].marks.insert(groups[m.group].marks.end(), lines.begin(), lines.end());
  }
  std::vector<int> order(groups.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return groups[a].depth > groups[b].depth; });
  if (view.localDepth) order = localOrder(groups);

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
  result.handCover = unite(handParts);
  return result;
}

}  // namespace handlib
