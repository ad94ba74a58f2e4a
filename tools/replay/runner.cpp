#include "tools/replay/runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "kit/headless/headless.h"
#include "kit/headless/png.h"
#include "kit/host.h"
#include "tools/replay/script.h"

namespace replay {

namespace {

std::string joinPath(const std::string& base, const std::string& path) {
  if (path.empty() || path[0] == '/' || base.empty()) return path;
  return base + "/" + path;
}

std::string currentDirectory() {
  std::string dir(4096, '\0');
  if (getcwd(dir.data(), dir.size()) == nullptr) return std::string();
  dir.resize(dir.find('\0'));
  return dir;
}

// Feeds the script to the program at its idle points.
class Driver {
 public:
  Driver(const Script& script, kit::HeadlessHost* host, const ReplayOptions& options,
         const std::string& baseDir)
      : commands_(script.commands), host_(host), options_(options), baseDir_(baseDir) {}

  void onIdle(kit::Idle kind, int64_t ms) {
    if (++idleWithoutProgress_ > options_.stallIdleLimit) {
      stalled_ = true;
      throw kit::RunEnded{};
    }
    int64_t remainingMs = kind == kit::Idle::Wait ? std::max<int64_t>(ms, 0) : 0;
    for (;;) {
      if (gate_ == Gate::Key || gate_ == Gate::Press || gate_ == Gate::Next) {
        // A blocking getKey has an empty buffer and ignores the mouse: the
        // input before it counts as taken.
        if (kind != kit::Idle::KeyBlock && !inputTaken()) {
          if (kind == kit::Idle::Wait) host_->advanceMs(remainingMs);
          return;
        }
        openGate();
      }
      if (gate_ == Gate::Until) {
        int64_t now = host_->clockMs();
        if (now < deadlineMs_) {
          if (kind == kit::Idle::Wait) {
            // A program wait that goes on past the script's moment is split
            // there. One that ends on it, or before, passes whole: what the
            // program does at that moment comes before the commands.
            if (deadlineMs_ - now >= remainingMs) {
              host_->advanceMs(remainingMs);
              return;
            }
            host_->advanceMs(deadlineMs_ - now);
            remainingMs -= deadlineMs_ - now;
          } else if (kind == kit::Idle::KeyBlock) {
            host_->advanceMs(deadlineMs_ - now);
          } else {
            return;  // a poll takes no time; a held button moves the clock itself
          }
        }
        openGate();
      }
      if (next_ == commands_.size()) throw kit::RunEnded{};
      // A key or a press goes in only where a read has just found nothing:
      // put in during a wait, it could meet a flush of the input as the
      // program's next read.
      if (kind == kit::Idle::Wait && readsInput(commands_[next_].op)) {
        host_->advanceMs(remainingMs);
        return;
      }
      // A flush of the input reads the left button's presses, the right
      // one's and then the keys: a key goes in only where a key read found
      // nothing, a right press not where the left button was read.
      if (kind == kit::Idle::PollEmpty && !safeToPutIn(commands_[next_])) return;
      const Command& command = commands_[next_++];
      idleWithoutProgress_ = 0;
      if (!run(command)) continue;
      // Input went in: the program gets to take it. Inside a program wait the
      // rest of that wait passes first, since nothing can take it there.
      if (kind == kit::Idle::KeyBlock) {
        if (command.op == Op::Key || command.op == Op::Keypad) return;
        continue;
      }
      if (kind == kit::Idle::Wait) host_->advanceMs(remainingMs);
      return;
    }
  }

  // Lines from the first command not yet run on.
  int linesLeft() const {
    std::set<int> lines;
    for (size_t i = next_; i < commands_.size(); ++i) lines.insert(commands_[i].line);
    return static_cast<int>(lines.size());
  }
  int firstLineLeft() const { return next_ < commands_.size() ? commands_[next_].line : 0; }

  bool stalled() const { return stalled_; }
  std::string stallMessage() const {
    int line = gateLine_;
    std::string what;
    if (gate_ == Gate::Until) {
      what = "the program's time stood still during this wait";
    } else if (gate_ != Gate::None) {
      what = "the program did not take this input";
    } else {
      line = firstLineLeft();
      what = "the program did not read this input";
    }
    return "replay: line " + std::to_string(line) + ": stalled: " + what;
  }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  enum class Gate { None, Key, Press, Next, Until };

  bool safeToPutIn(const Command& c) const {
    const int source = kit::emptyReadSource();
    switch (c.op) {
      case Op::Key:
      case Op::Keypad:
        return source == 0;
      case Op::Click:
      case Op::Press:
        return !options_.mouse || c.button != 2 || source != 1;
      default:
        return true;
    }
  }

  static bool readsInput(Op op) {
    return op == Op::Key || op == Op::Keypad || op == Op::Click || op == Op::Press;
  }

  bool inputTaken() const {
    switch (gate_) {
      case Gate::Key:
        return kit::keysWaiting() == 0;
      case Gate::Press:
        return kit::pressesWaiting(gateButton_) == 0;
      default:
        return true;
    }
  }

  void openGate() {
    gate_ = Gate::None;
    idleWithoutProgress_ = 0;
  }

  void close(Gate gate, const Command& command) {
    gate_ = gate;
    gateLine_ = command.line;
    gateButton_ = command.button;
  }

  // Runs one command; true when it put input in.
  bool run(const Command& c) {
    bool mouse = options_.mouse;
    switch (c.op) {
      case Op::Key:
        kit::hostKey(c.ascii, c.extended);
        close(Gate::Key, c);
        return true;
      case Op::Keypad:
        kit::hostKeypad(c.keypad);
        close(Gate::Key, c);
        return true;
      case Op::Click:
      case Op::Press:
        if (!mouse) {
          close(Gate::Next, c);  // no driver: dropped
          return true;
        }
        kit::hostMouseMove(c.x, c.y);
        kit::hostMouseButton(c.button, true);
        if (c.op == Op::Click) kit::hostMouseButton(c.button, false);
        close(Gate::Press, c);
        return true;
      case Op::Release:
        if (mouse) kit::hostMouseButton(c.button, false);
        close(Gate::Next, c);
        return true;
      case Op::Move:
        if (mouse) kit::hostMouseMove(c.x, c.y);
        close(Gate::Next, c);
        return true;
      case Op::Wait:
        deadlineMs_ = host_->clockMs() + c.ms;
        close(Gate::Until, c);
        return false;
      case Op::Snap:
        snap(c);
        return false;
      case Op::ExpectPixel:
        expectPixel(c);
        return false;
    }
    return false;
  }

  void snap(const Command& c) {
    int page = c.hidden ? kit::hiddenPage() : kit::visualPage();
    std::string path = joinPath(baseDir_, c.file);
    if (!kit::writeIndexedPng(path, kit::pagePixels(page), kit::kPageWidth, kit::kPageHeight)) {
      fail(c, "snap: cannot write " + path);
    }
  }

  void expectPixel(const Command& c) {
    int found = kit::pagePixels(kit::visualPage())[c.y * kit::kPageWidth + c.x];
    if (found != c.colour) {
      fail(c, "expect-pixel " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                  std::to_string(c.colour) + ": found " + std::to_string(found));
    }
  }

  void fail(const Command& c, const std::string& message) {
    failures_.push_back("replay: line " + std::to_string(c.line) + ": " + message);
  }

  const std::vector<Command>& commands_;
  kit::HeadlessHost* host_;
  const ReplayOptions& options_;
  std::string baseDir_;
  size_t next_ = 0;
  Gate gate_ = Gate::None;
  int gateLine_ = 0;
  int gateButton_ = 1;
  int64_t deadlineMs_ = 0;
  int64_t idleWithoutProgress_ = 0;
  bool stalled_ = false;
  std::vector<std::string> failures_;
};

// The host of the last run stays installed, so that the kit never holds a
// dangling host and a test can still read the pages of that run.
std::unique_ptr<kit::HeadlessHost>& lastHost() {
  static std::unique_ptr<kit::HeadlessHost> host;
  return host;
}

// Sends standard output to a temporary file while it lives.
class StdoutCapture {
 public:
  StdoutCapture() {
    std::cout.flush();
    std::fflush(stdout);
    file_ = std::tmpfile();
    saved_ = dup(STDOUT_FILENO);
    if (file_ != nullptr && saved_ >= 0) dup2(fileno(file_), STDOUT_FILENO);
  }
  ~StdoutCapture() { finish(); }

  std::string finish() {
    std::string text;
    if (saved_ < 0) return text;
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
    if (file_ != nullptr) {
      std::rewind(file_);
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
      std::fclose(file_);
      file_ = nullptr;
    }
    return text;
  }

 private:
  FILE* file_ = nullptr;
  int saved_ = -1;
};

void addLine(ReplayResult* result, const std::string& line) {
  result->stderrText += line;
  result->stderrText += '\n';
}

}  // namespace

ReplayResult runScript(const std::string& scriptText, const ReplayOptions& options,
                       Program program) {
  ReplayResult result;
  Script script = parseScript(scriptText);
  if (!script.errors.empty()) {
    for (const std::string& error : script.errors) addLine(&result, error);
    result.status = 2;
    return result;
  }

  std::string baseDir = options.baseDir.empty() ? currentDirectory() : options.baseDir;
  kit::HeadlessOptions hostOptions;
  hostOptions.mouse = options.mouse;
  hostOptions.ega = options.ega;
  hostOptions.printerStatus = options.printerStatus;
  hostOptions.printerRefusesJobs = options.printerRefusesJobs;
  hostOptions.startSeconds = options.startSeconds;
  if (!options.printerOutPath.empty()) {
    hostOptions.printerOutPath = joinPath(baseDir, options.printerOutPath);
    std::ofstream empty(hostOptions.printerOutPath, std::ios::binary | std::ios::trunc);
    if (!empty) {
      addLine(&result, "replay: cannot write " + hostOptions.printerOutPath);
      result.status = 2;
      return result;
    }
  }

  int startDir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) {
    addLine(&result, "replay: cannot enter directory " + options.dir);
    result.status = 2;
    if (startDir >= 0) close(startDir);
    return result;
  }

  auto host = std::make_unique<kit::HeadlessHost>(hostOptions);
  kit::setHost(host.get());
  lastHost() = std::move(host);
  kit::HeadlessHost* headless = lastHost().get();
  Driver driver(script, headless, options, baseDir);
  headless->setIdleHandler([&driver](kit::Idle kind, int64_t ms) { driver.onIdle(kind, ms); });

  std::string programFault;
  {
    std::unique_ptr<StdoutCapture> capture;
    if (options.captureStdout) capture = std::make_unique<StdoutCapture>();
    result.ran = true;
    try {
      program();
      result.exited = true;  // a program that returns ends as DOS would, with 0
    } catch (const kit::ProcessExit& exit) {
      result.exited = true;
      result.exitStatus = exit.status;
    } catch (const kit::RunEnded&) {
    } catch (const std::exception& e) {
      programFault = std::string("replay: the program failed: ") + e.what();
    } catch (...) {
      programFault = "replay: the program failed with an unknown exception";
    }
    if (capture) result.stdoutText = capture->finish();
    std::fflush(stdout);
  }
  headless->setIdleHandler(nullptr);
  if (startDir >= 0) {
    if (fchdir(startDir) != 0) programFault = "replay: cannot return to the start directory";
    close(startDir);
  }

  for (const std::string& failure : driver.failures()) addLine(&result, failure);
  bool failed = !driver.failures().empty();
  if (driver.stalled()) {
    addLine(&result, driver.stallMessage());
    failed = true;
  }
  if (!programFault.empty()) {
    addLine(&result, programFault);
    failed = true;
  }
  result.linesLeft = driver.linesLeft();
  if (result.exited && result.linesLeft > 0) {
    addLine(&result, "replay: line " + std::to_string(driver.firstLineLeft()) +
                         ": not run: the program had ended (" + std::to_string(result.linesLeft) +
                         (result.linesLeft == 1 ? " line left)" : " lines left)"));
    failed = true;
  }
  if (result.exited) {
    addLine(&result, "replay: exited with status " + std::to_string(result.exitStatus));
  } else {
    addLine(&result, "replay: still running at end of script");
  }
  result.beeps = headless->beeps();
  result.printed = headless->printed();
  result.printerBytes = result.printed.size();
  result.clockMs = headless->clockMs();
  addLine(&result, "replay: beeps " + std::to_string(result.beeps));
  addLine(&result, "replay: printer bytes " + std::to_string(result.printerBytes));
  result.status = failed ? 1 : 0;
  return result;
}

}  // namespace replay
