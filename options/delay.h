// The delay of Options > Delay as the user types it: seconds with up to two
// decimals, held in single precision as the dialog always did.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fp {

constexpr float kMinDelayMs = 10.0f;
constexpr float kMaxDelayMs = 15000.0f;

// delayMs / 1000 as "%.2f" (1000 gives "1.00", 15000 "15.00", which the
// four-character field shows as "15.0").
void formatDelaySeconds(int16_t delayMs, char* out, size_t size);

// The milliseconds of a typed text: its longest leading run of digits with
// at most one full stop, read to the nearest float (nothing readable gives
// 0), times 1000 rounded to the nearest float again. Not yet truncated:
// "8.07" gives 8069.9995.
float delayFromText(const char* text);

// 10 to 15000 inclusive.
bool delayInRange(float delayMs);

}  // namespace fp
