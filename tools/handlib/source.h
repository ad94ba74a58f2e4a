// The text sources of the hand model and its poses: one statement a line,
// words separated by blanks, '#' to the end of the line a comment.
#pragma once

#include <string>
#include <vector>

#include "tools/handlib/geometry.h"

namespace handlib {

struct SourceLine {
  std::vector<std::string> words;
  std::string where;  // "file:line", for messages
};

// Throws std::runtime_error with "file:line: what".
[[noreturn]] void fail(const SourceLine& line, const std::string& what);

// The statements of `path`, blank and comment lines left out. Throws
// std::runtime_error when the file cannot be read.
std::vector<SourceLine> readSource(const std::string& path);

// Word `i` of `line` as a number; fails naming the line otherwise.
double number(const SourceLine& line, size_t i);
// Words i, i+1 and i+2 as a vector.
V3 vector3(const SourceLine& line, size_t i);

}  // namespace handlib
