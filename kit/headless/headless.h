// The headless host: no window, a virtual clock that moves only through the
// program's waits, input handed in by whoever drives it (the replay harness,
// a test), the printer from options.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kit/host.h"
#include "kit/kit.h"

namespace kit {

// Thrown by HeadlessHost::exitProcess, so that the process the program
// wanted to end is only the run the driver started.
struct ProcessExit {
  int status;
};

// Thrown from an idle point when the driver has nothing more to give (the
// script is used up): the run ends there.
struct RunEnded {};

struct HeadlessOptions {
  bool mouse = true;
  bool ega = true;
  int printerStatus = kPrinterReady;
  std::string printerOutPath;  // empty: bytes are only counted and kept
  long startSeconds = 0;       // calendar clock at start
  // printerClose reports each job refused.
  bool printerRefusesJobs = false;
};

class HeadlessHost : public Host {
 public:
  // Called at every idle point with its kind and, for Idle::Wait, the
  // milliseconds the program wants to pass. The handler may hand in input,
  // advance the clock (advanceMs) and throw RunEnded. Without a handler,
  // waits pass at once and a blocking read ends the run.
  using IdleHandler = std::function<void(Idle kind, int64_t ms)>;

  explicit HeadlessHost(HeadlessOptions options = {});

  void setIdleHandler(IdleHandler handler);
  void advanceMs(int64_t ms);

  int beeps() const { return beeps_; }
  const std::string& printed() const { return printed_; }
  int printJobs() const { return printJobs_; }
  int64_t clockMs() const { return nowMs_; }
  const std::string& fatalMessage() const { return fatalMessage_; }
  bool screenOpen() const { return screenOpen_; }

  bool canShowGraphics() override;
  void openScreen() override;
  void closeScreen() override;
  void screenChanged() override;
  void idle(Idle kind, int64_t ms) override;
  int64_t nowMs() override;
  long calendarSeconds() override;
  bool hasMouse() override;
  void bell() override;
  int printerStatus() override;
  bool printerOpen() override;
  size_t printerWrite(const char* bytes, size_t count) override;
  bool printerClose() override;
  void showFatalMessage(const char* message) override;
  [[noreturn]] void exitProcess(int status) override;

 private:
  HeadlessOptions options_;
  IdleHandler handler_;
  int64_t nowMs_ = 0;
  int beeps_ = 0;
  std::string printed_;
  int printJobs_ = 0;
  bool printing_ = false;
  std::string fatalMessage_;
  bool screenOpen_ = false;
};

}  // namespace kit
