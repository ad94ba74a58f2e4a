// signgen <sign source folder> <hand source folder> <output folder>: writes
// mdict.dct, mdict.def and mdict.wds, and prints how full the pools are.
// signgen --handshapes <sign source folder> <hand source folder> <folder>:
// writes the same three files for the sheet of every handshape the signs use.
#include <cstdio>
#include <cstring>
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
  bool shapes = argc == 5 && std::strcmp(argv[1], "--handshapes") == 0;
  if (argc != 4 && !shapes) {
    std::fprintf(stderr,
                 "usage: signgen [--handshapes] <sign source folder> <hand source folder> "
                 "<output folder>\n");
    return 2;
  }
  char** args = argv + (shapes ? 2 : 1);
  try {
    signgen::Output out =
        shapes ? signgen::handshapeSheet(args[0], args[1]) : signgen::generate(args[0], args[1]);
    std::string dir = args[2];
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
        "signgen: %zu %s, %zu words; sign pools %zu + %zu of %zu bytes, descriptions %zu of "
        "%zu\n",
        out.drawings.size(), shapes ? "handshapes" : "signs", out.words.size(),
        bytes(out.drawings, 0, split) + 1, bytes(out.drawings, split, out.drawings.size()) + 1,
        fp::kSignPoolBytes, defs, fp::kDefinitionPoolBytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "signgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
