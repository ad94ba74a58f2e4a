// Text in the 8 x 14 character grid.
#include <climits>

#include "kit/state.h"

namespace kit {

using detail::g;

constexpr int kColumns = kPageWidth / 8;
constexpr int kCellHeight = 14;

// Any position is accepted; drawText clips, and a cell off the page still advances the position.
void locateText(int row, int column) {
  g.textRow = row;
  g.textColumn = column;
}

// Paints only the set bits of each glyph, so the pixels between them keep their old colour.
void drawText(const char* text, int count) {
  if (text == nullptr || count <= 0) return;
  uint8_t* page = detail::activePixels();
  const uint8_t c = static_cast<uint8_t>(g.colour);
  for (int i = 0; i < count; ++i) {
    const uint8_t* glyph = kFont8x14[static_cast<unsigned char>(text[i])];
    // Widened before multiplying, as a far-off column or row would overflow an int.
    const int64_t x0 = int64_t{g.textColumn} * 8;
    const int64_t y0 = int64_t{g.textRow} * kCellHeight;
    if (x0 >= 0 && x0 + 7 < kPageWidth) {
      for (int r = 0; r < kCellHeight; ++r) {
        const int64_t y = y0 + r;
        if (y < 0 || y >= kPageHeight) continue;
        const uint8_t bits = glyph[r];
        if (bits == 0) continue;
        uint8_t* line = page + y * kPageWidth + x0;
        for (int b = 0; b < 8; ++b) {
          // Bit 7 is the leftmost pixel: 0x81 sets line[0] and line[7].
          if (bits & (0x80u >> b)) line[b] = c;
        }
      }
    }
    // Cells are whole 8-pixel groups, so a cell is either on the page or off.
    if (g.textColumn >= kColumns - 1) {
      // Text wraps without scrolling; a row at INT_MAX stays there, since incrementing it would
      // overflow.
      g.textColumn = 0;
      if (g.textRow < INT_MAX) ++g.textRow;
    } else {
      ++g.textColumn;
    }
  }
  detail::activeChanged();
}

// The length travels with the pointer, so the view needs no terminating null.
void drawText(std::string_view text) { drawText(text.data(), static_cast<int>(text.size())); }

}  // namespace kit
