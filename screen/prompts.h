// The yes/no prompt and the exit prompt that is built on it.
#pragma once

#include <cstdint>

namespace fp {

// Yes/no inside a drawn dialog spanning x1..x2, buttons centred on row y
// (when a mouse is present). 1 for yes, 0 for no.
int askYesNo(int x1, int x2, int y);

// File > Exit and ESC: the exit prompt. Yes ends the program; otherwise the
// work area is cleared and 1 returned.
int16_t confirmExit();

}  // namespace fp
