// Start-up: the machine, the mouse and the settings, and the state of a
// fresh process for each run.
#pragma once

namespace fp {

// Video, mouse, world and settings start.
void initGraphics();

// Sets mousePresent and, with a mouse, its limits, position and cursor.
void initMouse();

// Puts every piece of the program's state back to that of a fresh process,
// releasing what an earlier run in this process left allocated: one reset a
// layer, from the shared state up.
void resetProgramState();

}  // namespace fp
