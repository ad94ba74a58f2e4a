// signgen <sign source folder> <hand source folder> <output folder>: writes
// mdict.dct, mdict.def and mdict.wds, and prints how full the pools are.
#include <cstdio>
#include <exception>
#include <string>

#include "data/limits.h"
#include "tools/signgen/signgen.h"

namespace {

size_t bytes(const std::vector<std::string>& lines, size_t from, size_t to) {
  size_t n = 0;
  for (size_t i = from; i < to && i < lines.size(); ++i) n += lines[i].size();
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: signgen <sign source folder> <hand source folder> <output folder>\n");
    return 2;
  }
  try {
    signgen::Output out = signgen::generate(argv[1], argv[2]);
    std::string dir = argv[3];
    if (!signgen::writeLines(dir + "/mdict.dct", out.drawings) ||
        !signgen::writeLines(dir + "/mdict.def", out.descriptions) ||
        !signgen::writeLines(dir + "/mdict.wds", out.words)) {
      std::fprintf(stderr, "signgen: cannot write into %s\n", dir.c_str());
      return 1;
    }
    size_t defs = 0;
    for (const auto& d : out.descriptions) defs += d.size() + 1;
    const size_t split = fp::kSignPool1Lines;
    std::printf(
        "signgen: %zu signs, %zu words; sign pools %zu + %zu of %zu bytes, descriptions %zu of "
        "%zu\n",
        out.drawings.size(), out.words.size(), bytes(out.drawings, 0, split) + 1,
        bytes(out.drawings, split, out.drawings.size()) + 1, fp::kSignPoolBytes, defs,
        fp::kDefinitionPoolBytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "signgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
