// Dictionary > Dictionary: the word list at the left, the highlighted
// word's sign and its description.
#pragma once

#include <cstdint>

#include "widgets/listbox.h"

namespace fp {

// The dictionary's list, set up afresh on every visit.
extern ListBox dictionaryList;

// Writes the description of sign number s + 1 on rows 22 and 23: 78
// characters to a row, broken wherever the 78th falls. A number with no
// loaded description writes nothing.
void showDefinition(int16_t s);

}  // namespace fp
