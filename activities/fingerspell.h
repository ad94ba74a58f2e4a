// Fingerspell > Letters and Textfile.
#pragma once

#include <cstddef>

namespace fp {

// The text being fingerspelled: the first kTextBufferBytes - 1 bytes of the
// text file, so that the last byte is always a terminator.
constexpr size_t kTextBufferBytes = 15001;
extern char textBuffer[kTextBufferBytes];

}  // namespace fp
