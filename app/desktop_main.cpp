// The desktop program: the kit on an SDL2 window, then the program itself.
#include <csignal>

#include "app/main.h"
#include "kit/host.h"
#include "kit/sdl/sdl_host.h"

namespace {

// Ctrl+C in the terminal ends the program the orderly way, as closing the
// window does: the kit runs the program's close hook at its next wait.
void onInterrupt(int) { kit::hostCloseRequested(); }

}  // namespace

int main() {
  std::unique_ptr<kit::Host> host = kit::makeDesktopHost();
  kit::setHost(host.get());
  std::signal(SIGINT, onInterrupt);
  fp::main();
}
