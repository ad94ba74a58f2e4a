/*
 * Cuts the font's glyphs out of a picture shown on the hidden page into one heap block, then draws
 * text from it at proportional advances. loadFont has to run before textRows or any drawing, since
 * it also sets the font height, and it needs the hidden page number already set. Measuring uses
 * only the width table, so without the glyph block drawString still advances but paints nothing.
 */
#include "screen/font.h"

#include <cstdlib>

#include "data/textfile.h"
#include "exits/exits.h"
#include "kit/kit.h"
#include "shared/program_state.h"

namespace fp {

uint8_t* glyphStore;

void loadFont() {
  // Freeing first lets a second load replace the glyphs without a leak; on the first run the
  // pointer is null, which free ignores.
  std::free(glyphStore);
  glyphStore = static_cast<uint8_t*>(std::calloc(kGlyphCount, kGlyphBytes));
  screen.fontHeight = 14;
  if (glyphStore == nullptr) fatalExit("Not enough memory to load font.\n");
  if (!fileExists("font14.pcx")) fatalExit("File missing: Font14.pcx.\n");
  kit::setPage(screen.hiddenPage);
  // The result is not looked at: a sheet that cannot be shown gives the
  // glyphs of whatever the hidden page holds.
  kit::showPcx("font14.pcx", 1);
  kit::setColor(kit::kLightCyan);
  for (int i = 0; i < kGlyphCount; ++i) {
    // Glyphs run down the sheet, 13 to a column, in cells 16 wide and 15 high: A is i = 32, column
    // 2, row 6, so it is taken at (33, 108).
    kit::moveTo(16 * (i / 13) + 1, 15 * (i % 13) + 18);
    kit::getMonoBitmap(glyphStore + kGlyphBytes * i, 2, screen.fontHeight);
  }
}

void releaseFont() {
  std::free(glyphStore);
  glyphStore = nullptr;
}

int stringWidth(const char* text) {
  int width = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    width += (*p >= 33 && *p <= 126) ? glyphWidths[*p - 33] : 8;
  }
  return width;
}

void drawString(const char* text, int x, int y) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (*p >= 33 && *p <= 126) {
      if (glyphStore != nullptr) {
        kit::moveTo(x, y);
        kit::drawMonoBitmap(glyphStore + kGlyphBytes * (*p - 33), 2, screen.fontHeight);
      }
      x += glyphWidths[*p - 33];
    } else {
      x += 8;
    }
  }
}

int centreX(const char* text, int x1, int x2) { return (x1 + x2) / 2 - stringWidth(text) / 2; }

void drawCentred(const char* text, int x1, int x2, int y) {
  drawString(text, centreX(text, x1, x2), y);
}

int textRows(int n) { return n * screen.fontHeight; }

int firstNonBlank(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (*p >= 33 && *p <= 127) return *p;
  }
  return 0;
}

}  // namespace fp
