// Start-up and the two ways out of the program.
#pragma once

namespace fp {

// Video, mouse, world and settings start.
void initGraphics();

// Sets mousePresent and, with a mouse, its limits, position and cursor.
void initMouse();

// Ends the program because running is impossible: releases the data,
// restores the start mode and prints an empty line and `message` (which ends
// in its own newline) on standard output. Exit status 0. Never returns.
[[noreturn]] void fatalExit(const char* message);

// The orderly exit: restores the start mode, releases the data, writes
// palvrd.ini, exit status 0. Never returns.
[[noreturn]] void shutdown();

// 1 if a file of that name exists, found whatever its case as the readers
// find it (kit::findFile), else 0.
int fileExists(const char* path);

// Puts every piece of the program's state back to that of a fresh process,
// releasing what an earlier run in this process left allocated.
void resetProgramState();

}  // namespace fp
