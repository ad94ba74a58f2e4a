// Lines on the world's integer grid and their encoding as one line of a
// shape file: a 5-character header, moves and draws with two-character
// coordinate fields, "Z".
#pragma once

#include <string>
#include <vector>

namespace handlib {

struct Point {
  int x;
  int y;
};
using Polyline = std::vector<Point>;

// A point in screen pixels, before it is rounded to the world grid.
struct PixelPoint {
  double x;
  double y;
};

// Which points of a line to keep so that none dropped lies further than
// `tolPx` pixels from the simplified line (Douglas-Peucker); the two ends
// are always kept.
std::vector<bool> cornersToKeep(const std::vector<PixelPoint>& line, double tolPx);

// Drops repeated points and points on the straight line through their
// neighbours.
void dropCollinear(Polyline* line);

// Joins polylines that meet end to end, either way round, so that each
// costs one move; those left with fewer than two points are dropped.
std::vector<Polyline> chainPolylines(std::vector<Polyline> lines);

// The smallest and largest value a two-character field holds.
constexpr int kFieldMin = -9, kFieldMax = 99;

// One line of a shape file: `header` (5 characters), each polyline as a
// move and draws with two-character fields, "Z" and a newline. With
// `mirror` every x becomes 40 - x. Throws std::runtime_error for a
// coordinate outside -9..99.
std::string encodePath(const std::string& header, const std::vector<Polyline>& lines, bool mirror);

// Writes `lines` to `path`. Returns false when the file cannot be written.
bool writeLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace handlib
