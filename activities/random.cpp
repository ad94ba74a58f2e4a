#include "activities/random.h"

namespace fp {

namespace {
// A linear congruential generator of 32 bits whose high half gives r.
uint32_t state = 1;
}  // namespace

void seedRandom(uint16_t seed) { state = seed; }

int nextRandom() {
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

int randomBelow(int count) {
  const int32_t r = nextRandom();
  return static_cast<int>(r * static_cast<int32_t>(count) / kRandomRange);
}

}  // namespace fp
