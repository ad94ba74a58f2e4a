/*
 * Turns the command line into ReplayOptions and the script's text, hands both to runScript, then
 * prints the messages it collected and returns its status. Arguments are read from left to right,
 * so a repeated option takes its last value. The script is read whole before the program starts,
 * so bad usage or an unreadable script ends with status 2 and nothing run.
 */
#include "tools/replay/cli.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "kit/kit.h"

namespace replay {

namespace {

constexpr const char* kUsage =
    "usage: fingerpalaver-replay [--dir DIR] [--no-mouse] [--no-ega]\n"
    "         [--printer ready|busy|offline|paper-out|error] [--printer-out FILE]\n"
    "         [--time SECONDS] SCRIPT\n";

int usageError(const std::string& message) {
  std::cerr << "replay: " << message << "\n" << kUsage;
  return 2;
}

// Leaves *status alone when the name is unknown. Names must match exactly, lower case included.
bool printerState(const std::string& name, int* status) {
  static const struct {
    const char* name;
    int status;
  } kStates[] = {{"ready", kit::kPrinterReady},
                 {"busy", kit::kPrinterBusy},
                 {"offline", kit::kPrinterOffline},
                 {"paper-out", kit::kPrinterPaperOut},
                 {"error", kit::kPrinterError}};
  for (const auto& state : kStates) {
    if (name == state.name) {
      *status = state.status;
      return true;
    }
  }
  return false;
}

}  // namespace

int replayMain(int argc, char** argv, Program program) {
  ReplayOptions options;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves `i` on past the value, so the loop does not read it again as an option. The next word
    // is taken whatever it looks like: `--dir --no-ega` names a directory "--no-ega".
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--dir") {
      if (!value(&options.dir)) return usageError("--dir needs a directory");
    } else if (arg == "--no-mouse") {
      options.mouse = false;
    } else if (arg == "--no-ega") {
      options.ega = false;
    } else if (arg == "--printer") {
      if (!value(&v) || !printerState(v, &options.printerStatus)) {
        return usageError("--printer needs ready, busy, offline, paper-out or error");
      }
    } else if (arg == "--printer-out") {
      if (!value(&options.printerOutPath)) return usageError("--printer-out needs a file");
    } else if (arg == "--time") {
      long seconds = 0;
      bool ok = value(&v);
      if (ok) {
        // The whole word must be used up: "12x" stops at the x and is refused, and "-1" parses but
        // fails the test for 0 or more.
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
        ok = ec == std::errc() && ptr == v.data() + v.size() && seconds >= 0;
      }
      if (!ok) return usageError("--time needs whole seconds, 0 or more");
      options.startSeconds = seconds;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return usageError("unknown option " + arg);
    } else if (scriptPath.empty()) {
      // A lone "-" also lands here and selects standard input below.
      scriptPath = arg;
    } else {
      return usageError("one script only");
    }
  }
  if (scriptPath.empty()) return usageError("no script");

  std::ostringstream text;
  if (scriptPath == "-") {
    text << std::cin.rdbuf();
  } else {
    // Opened before runScript enters options.dir, so a relative script path starts from the
    // caller's directory.
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) return usageError("cannot read " + scriptPath);
    text << in.rdbuf();
  }

  ReplayResult result = runScript(text.str(), options, program);
  // The program's output goes out first, so that the summary follows it when both streams share a
  // terminal.
  std::cout.flush();
  std::fflush(stdout);
  std::cerr << result.stderrText;
  return result.status;
}

}  // namespace replay
