#include "signs/shape.h"

#include "data/tables.h"
#include "kit/kit.h"
#include "shared/settings.h"

namespace fp {

int readField(const char* twoChars) {
  // The field is converted as a text of its own: its two characters and a
  // terminator, read as atoi reads them.
  char field[3] = {twoChars[0], twoChars[1], '\0'};
  const char* p = field;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int value = 0;
  while (*p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
  return negative ? -value : value;
}

void drawShape(int16_t code, int16_t isSign) {
  kit::setColor(settings.handColor);
  const char* path = nullptr;
  if (isSign == 0) {
    int c = code;
    if (c < 32 || c > 128) c = 32;
    if (c - 32 < handLines.count) path = handLines.line[c - 32];
  } else if (code >= 0 && code < signLines.count) {
    path = signLines.line[code];
  }
  if (path == nullptr) return;
  const TextPool* pool = poolOf(path);
  if (pool == nullptr) return;
  const char* end = lineEnd(*pool, path);

  // The header is not interpreted. The terminator is looked for before
  // every command, the first included, and a path that runs to the end of
  // its line without one stops there.
  if (end - path <= 5) return;
  const char* p = path + 5;
  while (p < end && *p != 'Z') {
    if (*p == 'M') {
      if (end - p < 5) break;
      kit::moveToWorld(readField(p + 1), readField(p + 3));
      p += 5;
    } else {
      if (end - p < 4) break;
      kit::drawToWorld(readField(p), readField(p + 2));
      p += 4;
    }
  }
}

}  // namespace fp
