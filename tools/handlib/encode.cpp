/*
 * Thins, joins and encodes polylines for a shape file. Corners are picked on unrounded pixel
 * points, whereas joining works on rounded grid points, because ends are matched by exact
 * equality. Encoding comes last and refuses coordinates that do not fit their field.
 */
#include "tools/handlib/encode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace handlib {
namespace {

bool same(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// Fields have no separator between them, so each must be exactly two characters: 5 becomes a space
// and "5", and -9 just fits.
std::string field(int v) {
  if (v < kFieldMin || v > kFieldMax)
    throw std::runtime_error("a coordinate out of the field range");
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2d", v);
  return buf;
}

void markCorners(const std::vector<PixelPoint>& in, size_t first, size_t last, double tolPx,
                 std::vector<bool>* keep) {
  if (last <= first + 1) return;
  const PixelPoint a = in[first], b = in[last];
  double len = std::hypot(b.x - a.x, b.y - a.y);
  double worst = -1;
  size_t at = first;
  for (size_t i = first + 1; i < last; ++i) {
    const PixelPoint p = in[i];
    // Distance from the line through both ends: for (0,0), (10,0) and the point (4,3) it is 30 /
    // 10 = 3. When the ends coincide, as in a closed loop, the distance to that end avoids
    // dividing by zero.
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
      // Only a point passed straight on is dropped: 0, 2, 5 along x loses the 2, but 0, 5, 2 keeps
      // the 5, where the line turns back.
      if (cr == 0 && dt > 0)
        out.pop_back();
      else
        break;
    }
    out.push_back(p);
  }
  *line = out;
}

// Each line needs at least one point, since its ends are read unchecked.
std::vector<Polyline> chainPolylines(std::vector<Polyline> lines) {
  std::vector<Polyline> out;
  std::vector<bool> used(lines.size(), false);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    Polyline cur = lines[i];
    // Passes repeat until nothing joins, because a line skipped earlier may meet an end added
    // later.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t j = 0; j < lines.size(); ++j) {
        if (used[j]) continue;
        Polyline next = lines[j];
        if (same(cur.back(), next.back())) std::reverse(next.begin(), next.end());
        if (same(cur.back(), next.front())) {
          // The shared point is already in cur, so copying starts at the second.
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

std::string encodePath(const std::string& header, const std::vector<Polyline>& lines, bool mirror) {
  std::string out = header;
  for (const auto& line : lines)
    for (size_t i = 0; i < line.size(); ++i) {
      // Mirrored, 12 becomes 28, and x must lie in -59..49 to pass the range check.
      int x = mirror ? 40 - line[i].x : line[i].x;
      // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about the
      // temporaries of a chained string sum in an optimised build.
      if (i == 0) out += 'M';
      out += field(x);
      out += field(line[i].y);
    }
  return out + "Z\n";
}

std::vector<bool> cornersToKeep(const std::vector<PixelPoint>& line, double tolPx) {
  std::vector<bool> keep(line.size(), false);
  // Without this, size() - 1 would wrap round for an empty line.
  if (line.empty()) return keep;
  keep.front() = keep.back() = true;
  markCorners(line, 0, line.size() - 1, tolPx, &keep);
  return keep;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& l : lines) out << l;
  // Flushing first lets an error in the buffered output show in the result.
  return static_cast<bool>(out.flush());
}

}  // namespace handlib
