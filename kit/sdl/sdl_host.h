// The desktop host: the page in a resizable SDL2 window, keys and mouse from
// it, the bell through SDL audio, the printer through the print system.
// Includes no SDL header, so the executable's main stays free of it.
#pragma once

#include <memory>

#include "kit/host.h"

namespace kit {

// A desktop host with its screen closed; the window opens with
// setVideoMode(16). SDL starts inside the host, only as far as it is needed.
std::unique_ptr<Host> makeDesktopHost();

}  // namespace kit
