// The two ways out of the program.
#pragma once

namespace fp {

// Ends the program because running is impossible: releases the data,
// restores the start mode and prints an empty line and `message` (which ends
// in its own newline) on standard output. Exit status 0. Never returns.
[[noreturn]] void fatalExit(const char* message);

// The orderly exit: restores the start mode, releases the data, writes
// palvrd.ini, exit status 0. Never returns.
[[noreturn]] void shutdown();

}  // namespace fp
