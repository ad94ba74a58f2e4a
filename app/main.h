// The program's entry and its two ways out.
#pragma once

namespace fp {

// Runs the program on the installed kit host. Does not return: it ends in
// shutdown or fatalExit, which end the process through the kit.
[[noreturn]] void main();

// Reads hands.dct, mdict.dct, mdict.def and mdict.wds into the data tables
// (readDataFiles). A missing file or a pool that cannot be allocated ends
// the program through fatalExit with that file's or pool's message. Returns 1.
int loadDataFiles();

}  // namespace fp
