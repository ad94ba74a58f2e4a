// The one-line entry field of the option dialogs, in the 8 x 14 character
// grid: the text with an underscore as cursor, typing only at the end.
#pragma once

#include <cstdint>

namespace fp {

// The most characters a field can hold: its erase bar of maxLength + 1
// blocks is built in a 64-byte buffer.
constexpr int kMaxEditLength = 61;

// Edits `buffer` in place at text cell (row, column): characters are added
// and removed only at the end, at most `maxLength` of them (a longer initial
// text is cut first, and stays cut whatever ends the edit). Text mode takes
// codes 30 to 122, numeric mode ("numericOnly" non-zero) the digits and ".";
// letters are stored in upper case. The field is drawn in the current colour
// at first and in `colour` after each change, on a white ground. `buffer`
// needs room for maxLength + 2 bytes. Returns the key that ended the edit,
// 13 (Enter) or 27 (ESC); the buffer then holds the text without the cursor.
int16_t editLine(int16_t row, int16_t column, char* buffer, int16_t maxLength, int16_t colour,
                 int16_t numericOnly);

}  // namespace fp
