// The hand-shape generator: builds the lines of hands.dct from the hand
// model and one pose description per letter and digit (assets/src/hands/).
#pragma once

#include <string>
#include <vector>

#include "tools/handlib/encode.h"
#include "tools/handlib/model.h"
#include "tools/handlib/pose.h"

namespace handgen {

// The 97 lines of hands.dct (character codes 32 to 128), each with its
// newline. Throws std::runtime_error naming the file and line of a fault in
// the source.
std::vector<std::string> generate(const std::string& sourceDir);

// The lines of one shape as the alphabet draws it, in world units of the
// fingerspelling window: the pose seen through its own turn, tilt and roll,
// cut by the model's frame, rounded to the grid and joined.
std::vector<handlib::Polyline> shapeLines(const handlib::Model& m, const handlib::Pose& pose);

}  // namespace handgen
