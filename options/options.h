// The six option dialogs; each changes one setting and takes effect at once.
#pragma once

#include <cstdint>

namespace fp {

int16_t chooseTextFile();
int16_t chooseHands();
int16_t chooseDelay();
int16_t chooseHandColor();
int16_t chooseBackColor();
int16_t chooseErrorBeep();

}  // namespace fp
