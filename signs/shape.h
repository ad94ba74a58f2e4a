// Hand shapes and sign drawings: one line of text each, a 5-character
// header, then move ("M" x y) and draw (x y) commands with two-character
// coordinate fields in world units, then "Z".
#pragma once

#include <cstdint>

namespace fp {

// Draws a hand shape (isSign 0: `code` is a character code; codes below 32
// or above 128 draw the space's shape) or a sign drawing (isSign non-zero:
// `code` is the sign number minus 1) in the hand colour, through the kit's
// world window. A path is read up to its "Z", and never past the end of its
// line; an index that names no loaded line draws nothing.
void drawShape(int16_t code, int16_t isSign);

// A coordinate field: two characters read as a decimal integer, leading
// blanks skipped, an optional sign, digits up to the first other character.
int readField(const char* twoChars);

}  // namespace fp
