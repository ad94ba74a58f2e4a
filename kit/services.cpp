// The host, and the services the kit passes on to it: bell, printer, fatal
// message box, end of the process.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "kit/state.h"

namespace kit {

using detail::g;

void setHost(Host* newHost) {
  detail::g = detail::State{};
  std::memset(detail::gPages, 0, sizeof detail::gPages);
  detail::resetInput();
  g.host = newHost;
}

Host* host() { return g.host; }

void bell() {
  if (g.host != nullptr) g.host->bell();
}

int printerStatus() { return g.host != nullptr ? g.host->printerStatus() : kPrinterOffline; }

int printerOpen() { return g.host != nullptr && g.host->printerOpen() ? 1 : 0; }

size_t printerWrite(const char* bytes, size_t count) {
  if (g.host == nullptr || bytes == nullptr) return 0;
  return g.host->printerWrite(bytes, count);
}

int printerClose() { return g.host == nullptr || g.host->printerClose() ? 1 : 0; }

void showFatalMessage(const char* message) {
  // A terminal already shows the message the program printed.
  if (g.host != nullptr && message != nullptr && isatty(1) == 0) {
    g.host->showFatalMessage(message);
  }
}

void makeFilesDurable() {
  if (g.host != nullptr) g.host->makeFilesDurable();
}

void exitProcess(int status) {
  if (g.host != nullptr) g.host->exitProcess(status);
  std::exit(status);
}

}  // namespace kit
