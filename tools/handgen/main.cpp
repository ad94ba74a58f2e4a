// handgen <source folder> <hands.dct>: writes the hand shapes of the manual
// alphabet from their descriptions.
#include <cstdio>
#include <exception>

#include "tools/handgen/handgen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: handgen <source folder> <hands.dct>\n");
    return 2;
  }
  try {
    auto lines = handgen::generate(argv[1]);
    if (!handlib::writeLines(argv[2], lines)) {
      std::fprintf(stderr, "handgen: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "handgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
