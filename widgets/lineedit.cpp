#include "widgets/lineedit.h"

#include <cstring>

#include "kit/kit.h"

namespace fp {

namespace {

constexpr char kBlock = static_cast<char>(219);  // the full character cell

bool accepted(unsigned char c, bool numericOnly) {
  if (numericOnly) return (c >= '0' && c <= '9') || c == '.';
  return c >= 30 && c <= 122;
}

// Draws the text and its cursor at the field, in the current colour.
void drawField(int row, int column, char* buffer, int length) {
  buffer[length] = '_';
  buffer[length + 1] = '\0';
  kit::locateText(row, column);
  kit::drawText(buffer, length + 1);
}

}  // namespace

int16_t editLine(int16_t row, int16_t column, char* buffer, int16_t maxLength, int16_t colour,
                 int16_t numericOnly) {
  int limit = maxLength;
  if (limit < 0) limit = 0;
  if (limit > kMaxEditLength) limit = kMaxEditLength;

  int length = static_cast<int>(std::strlen(buffer));
  if (length > limit) length = limit;
  buffer[length] = '\0';

  char eraseBar[64];
  std::memset(eraseBar, kBlock, static_cast<size_t>(limit + 1));
  eraseBar[limit + 1] = '\0';

  drawField(row, column, buffer, length);

  unsigned char ascii = 0;
  for (;;) {
    kit::locateText(row, column);
    unsigned char extended = 0;
    kit::getKey(&ascii, &extended);
    bool changed = false;
    if (ascii == kit::kBackspace) {
      if (length > 0) {
        --length;
        changed = true;
      }
    } else if (ascii == kit::kEnter || ascii == kit::kEsc) {
      break;
    } else if (accepted(ascii, numericOnly != 0) && length < limit) {
      unsigned char c = ascii;
      if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
      buffer[length++] = static_cast<char>(c);
      changed = true;
    }
    if (changed) {
      // A white bar over the old text and cursor, then the new text.
      kit::setColor(kit::kWhite);
      kit::locateText(row, column);
      kit::drawText(eraseBar, limit + 1);
      kit::setColor(colour);
      drawField(row, column, buffer, length);
    }
    buffer[length] = '\0';  // the cursor is only there while the field is drawn
  }
  buffer[length] = '\0';
  return ascii;
}

}  // namespace fp
