// The command line of the replay harness, for any program entry:
//
// fingerpalaver-replay [--dir DIR] [--no-mouse] [--no-ega]
//     [--printer ready|busy|offline|paper-out|error] [--printer-out FILE]
//     [--time SECONDS] SCRIPT        (SCRIPT - reads standard input)
//
// The program's standard output passes through; the harness's messages and
// its summary go to standard error.
#pragma once

#include "tools/replay/runner.h"

namespace replay {

// Runs `program` as the options and script of argv say. Returns the exit
// status: 0 all lines ran and held, 1 a failure, 2 bad usage or a bad line.
int replayMain(int argc, char** argv, Program program);

}  // namespace replay
