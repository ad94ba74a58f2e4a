// The input waits every action shares.
#pragma once

namespace fp {

// Discards waiting keys and counted mouse presses.
void flushInput();

// Waits for a key, or a mouse click and its release.
void waitKeyOrClick();

// Waits until no mouse button is held.
void waitMouseRelease();

}  // namespace fp
