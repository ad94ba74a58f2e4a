// The desktop host: the page in a resizable SDL2 window, keys and mouse from
// it, the bell through SDL audio, the printer through the print system.
// Includes no SDL header, so the executable's main stays free of it.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/host.h"

namespace kit {

// What the host's event loop has done since it was made, for its tests.
struct DesktopCounters {
  int64_t waits = 0;          // looks at the events that may block (a timeout above 0)
  int64_t polls = 0;          // looks at the pending events only, never blocking
  int64_t events = 0;         // events handled
  int64_t presents = 0;       // pictures drawn into the window
  int64_t textureBuilds = 0;  // page textures made: at open, and after a device reset
  int64_t modeChanges = 0;    // switches between the window and the full screen
};

class DesktopHost : public Host {
 public:
  virtual DesktopCounters counters() const = 0;
};

// A desktop host with its screen closed; the window opens with
// setVideoMode(16). SDL starts inside the host, only as far as it is needed.
std::unique_ptr<DesktopHost> makeDesktopHost();

}  // namespace kit
