// The quizzes' random numbers: r from 0 to 32767, whatever the host's C
// library gives, so that a choice scaled by 32768 always lies in its table.
#pragma once

#include <cstdint>

namespace fp {

constexpr int kRandomRange = 32768;

// Starts the sequence again from `seed`; the quizzes pass the clock's
// seconds, of which the low 16 bits count.
void seedRandom(uint16_t seed);

// The next r, 0 to 32767.
int nextRandom();

// The next r scaled onto 0 .. count - 1: the 32-bit product r * count
// divided by 32768, the remainder dropped.
int randomBelow(int count);

}  // namespace fp
