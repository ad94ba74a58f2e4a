// fingerpalaver-replay: the program on the headless host, driven by a
// script (see cli.h and runner.h).
#include "app/main.h"

#include "tools/replay/cli.h"

namespace {

// fp::main never returns; the runner takes a plain entry.
void programEntry() { fp::main(); }

}  // namespace

int main(int argc, char** argv) { return replay::replayMain(argc, argv, programEntry); }
