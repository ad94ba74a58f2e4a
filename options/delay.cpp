#include "options/delay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fp {

void formatDelaySeconds(int16_t delayMs, char* out, size_t size) {
  const float seconds = static_cast<float>(delayMs) / 1000.0f;
  std::snprintf(out, size, "%.2f", static_cast<double>(seconds));
}

float delayFromText(const char* text) {
  char number[32];
  size_t n = 0;
  bool stop = false;
  bool digit = false;
  for (const char* p = text; n < sizeof number - 1; ++p) {
    if (*p >= '0' && *p <= '9') {
      digit = true;
    } else if (*p == '.' && !stop) {
      stop = true;
    } else {
      break;
    }
    number[n++] = *p;
  }
  number[n] = '\0';
  if (!digit) return 0.0f;
  const float seconds = std::strtof(number, nullptr);
  // The double product of a float and 1000 is exact; rounding it to float
  // is the single-precision multiplication.
  return static_cast<float>(static_cast<double>(seconds) * 1000.0);
}

bool delayInRange(float delayMs) { return delayMs >= kMinDelayMs && delayMs <= kMaxDelayMs; }

}  // namespace fp
