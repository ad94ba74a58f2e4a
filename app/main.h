// The program's entry and its two ways out.
#pragma once

namespace fp {

// Runs the program on the installed kit host. Does not return: it ends in
// shutdown or fatalExit, which end the process through the kit.
[[noreturn]] void main();

}  // namespace fp
