/*
 * Keeps the host's whole world in memory: time is a counter, the screen a flag, printed bytes a
 * string that can also be copied to a file. Control from the kit arrives mainly through idle,
 * which hands it to the driver's handler or, with none set, passes waits at once and ends the run
 * on a blocking read. The clock moves only through advanceMs, called by idle or by the driver, and
 * both time queries derive from it.
 */
#include "kit/headless/headless.h"

#include <fstream>
#include <utility>

namespace kit {

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {}

void HeadlessHost::setIdleHandler(IdleHandler handler) { handler_ = std::move(handler); }

void HeadlessHost::advanceMs(int64_t ms) {
  // Zero and negative amounts are ignored, so the clock never runs backwards.
  if (ms > 0) nowMs_ += ms;
}

bool HeadlessHost::canShowGraphics() { return options_.ega; }
void HeadlessHost::openScreen() { screenOpen_ = true; }
void HeadlessHost::closeScreen() { screenOpen_ = false; }
void HeadlessHost::screenChanged() {}

void HeadlessHost::idle(Idle kind, int64_t ms) {
  // A loop that only watches a held button must still see time pass, so
  // this millisecond passes whoever drives the host.
  if (kind == Idle::ButtonHeld) advanceMs(1);
  if (handler_) {
    // The handler replaces the switch below: if it does not advance the clock on a Wait, the kit's
    // wait loop calls again with the same time left.
    handler_(kind, ms);
    return;
  }
  switch (kind) {
    case Idle::Wait:
      advanceMs(ms);
      break;
    case Idle::KeyBlock:
      // Nothing here can hand in a key, so returning would leave getKey looping.
      throw RunEnded{};
    case Idle::PollEmpty:
    case Idle::ButtonHeld:
      break;
  }
}

int64_t HeadlessHost::nowMs() { return nowMs_; }

long HeadlessHost::calendarSeconds() {
  // Whole seconds only: 1999 ms adds 1.
  return options_.startSeconds + static_cast<long>(nowMs_ / 1000);
}

bool HeadlessHost::hasMouse() { return options_.mouse; }
void HeadlessHost::bell() { ++beeps_; }
int HeadlessHost::printerStatus() { return options_.printerStatus; }

bool HeadlessHost::printerOpen() {
  if (options_.printerStatus != kPrinterReady) return false;
  printing_ = true;
  return true;
}

size_t HeadlessHost::printerWrite(const char* bytes, size_t count) {
  if (options_.printerStatus != kPrinterReady) return 0;
  printed_.append(bytes, count);
  if (!options_.printerOutPath.empty()) {
    std::ofstream out(options_.printerOutPath, std::ios::binary | std::ios::app);
    out.write(bytes, static_cast<std::streamsize>(count));
  }
  return count;
}

bool HeadlessHost::printerClose() {
  // With no job open, closing counts nothing and returns true, even when jobs are refused.
  const bool refused = printing_ && options_.printerRefusesJobs;
  if (printing_ && !refused) ++printJobs_;
  printing_ = false;
  return !refused;
}

void HeadlessHost::showFatalMessage(const char* message) { fatalMessage_ = message; }

void HeadlessHost::exitProcess(int status) { throw ProcessExit{status}; }

}  // namespace kit
