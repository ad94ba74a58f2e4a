// fingerpalaver-deliver <from> <to>: brings the delivered files of folder
// <from> into the user's folder <to> by the rule of kit/deliver.h. The
// launcher and `make run` call it before each start. On a file that cannot
// be copied it says so on stderr and ends with status 1.
#include <cstdio>

#include "kit/deliver.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fingerpalaver-deliver <from> <to>\n");
    return 2;
  }
  const kit::deliver::Outcome outcome = kit::deliver::bringIn(argv[1], argv[2]);
  if (!outcome.failed.empty()) {
    std::fprintf(stderr, "fingerpalaver: cannot copy %s into %s\n", outcome.failed.c_str(),
                 argv[2]);
    return 1;
  }
  return 0;
}
