// The hand-shape generator: builds the lines of hands.dct from the hand
// model and one pose description per letter and digit (assets/src/hands/).
#pragma once

#include <string>
#include <vector>

namespace handgen {

// The 97 lines of hands.dct (character codes 32 to 128), each with its
// newline. Throws std::runtime_error naming the file and line of a fault in
// the source.
std::vector<std::string> generate(const std::string& sourceDir);

// The commands of one line (after its header, up to and without "Z") as a
// list of polylines of world points: every polyline begins with a move.
struct Point {
  int x;
  int y;
};
using Polyline = std::vector<Point>;

// Writes `lines` to `path`. Returns false when the file cannot be written.
bool writeLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace handgen
