// Runs a program on the headless host, driven by a replay script.
//
// The program runs on the calling thread and calls the kit; the script's
// commands run at the program's idle points (kit::Idle):
// - A key, click or press goes in at an idle point of a read that found
//   nothing (a poll, a blocking getKey, a held button), never in a wait, so
//   that a flush of the input can only have run before it.
// - After an input command (key, click, press, release, move) the next
//   commands wait until the program has taken that input (a key has left the
//   buffer, a press has been counted out; a move or release at once) and has
//   reached a later idle point. A blocking getKey runs commands until a key
//   has arrived.
// - `wait MS` holds the next commands until MS ms of the program's time have
//   passed; a program wait that goes on past that moment is split there (one
//   that ends on it passes whole, and the program goes on to its next idle
//   point first), and a blocking getKey lets the time pass at once.
// - Once the script is used up, the run ends at the next idle point.
//
// Not thread-safe: the kit's state is global. Each run installs a fresh
// host; after the run the kit keeps the last run's pages (kit::pagePixels)
// and that host, without a driver, until the next run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/kit.h"

namespace replay {

struct ReplayOptions {
  std::string dir;    // the program's current directory; empty: unchanged
  bool mouse = true;  // false: no mouse driver (mouseInit gives -1)
  bool ega = true;    // false: testMode(16, 2) answers 0
  int printerStatus = kit::kPrinterReady;
  std::string printerOutPath;  // receives the printed bytes; emptied at start
  long startSeconds = 0;       // the calendar clock at start
  // The printer refuses each job as it ends (kit::printerClose gives 0).
  bool printerRefusesJobs = false;
  // Where relative snap and printer-out paths lead; empty: the current
  // directory when the run starts (never `dir`).
  std::string baseDir;
  // Collects what the program writes to standard output into stdoutText
  // instead of letting it through.
  bool captureStdout = false;
  // A run ends as stalled when this many idle points in a row pass without
  // the script moving on (input never taken, time standing still).
  int64_t stallIdleLimit = 5000000;
};

struct ReplayResult {
  // 0 every line ran and every expectation held; 1 an expectation or a
  // snap failed, the program ended with lines still to run, or it stalled;
  // 2 a bad script line or a directory that cannot be entered.
  int status = 0;
  bool ran = false;     // the program was started
  bool exited = false;  // the program ended the process (or returned)
  int exitStatus = 0;
  // The harness's messages, one a line, the closing summary included:
  // "replay: exited with status S" or "replay: still running at end of
  // script", "replay: beeps N", "replay: printer bytes N".
  std::string stderrText;
  std::string stdoutText;  // with captureStdout
  int beeps = 0;
  std::string printed;  // the bytes sent to the printer
  size_t printerBytes = 0;
  int64_t clockMs = 0;  // the program's time at the end
  int linesLeft = 0;    // script lines not (completely) run
};

using Program = void (*)();

// Parses `scriptText` whole; with a bad line returns status 2 without
// running anything. Otherwise installs a fresh headless host, enters
// options.dir, runs `program` under the script and returns to the
// directory it started in.
ReplayResult runScript(const std::string& scriptText, const ReplayOptions& options,
                       Program program);

}  // namespace replay
