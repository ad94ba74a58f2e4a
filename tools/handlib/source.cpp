/*
 * Splits a text file into lines of words, each tagged with its path and line number, and converts
 * words to numbers on demand, so that a fault found later still names its place.
 */
#include "tools/handlib/source.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace handlib {

void fail(const SourceLine& line, const std::string& what) {
  throw std::runtime_error(line.where + ": " + what);
}

std::vector<SourceLine> readSource(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<SourceLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    auto hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    SourceLine line;
    line.where = path + ":" + std::to_string(number);
    for (std::string w; words >> w;) line.words.push_back(w);
    // Blank and comment lines are dropped, so callers may read words[0] unchecked.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

double number(const SourceLine& line, size_t i) {
  if (i >= line.words.size()) fail(line, "a number is missing after '" + line.words[0] + "'");
  try {
    size_t used = 0;
    double v = std::stod(line.words[i], &used);
    // stod stops at the first character it can't use: "12x" uses 2 of 3, and the throw lands in
    // the catch below.
    if (used != line.words[i].size()) throw std::invalid_argument("");
    return v;
  } catch (const std::exception&) {
    fail(line, "'" + line.words[i] + "' is not a number");
  }
}

V3 vector3(const SourceLine& line, size_t i) {
  return {number(line, i), number(line, i + 1), number(line, i + 2)};
}

}  // namespace handlib
