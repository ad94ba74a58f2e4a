// The proportional 14-pixel font of menus, titles, boxes and prompts. Its
// glyphs are captured at start-up from the picture font14.pcx.
#pragma once

#include <cstdint>

namespace fp {

constexpr int kGlyphCount = 94;  // characters 33 to 126
constexpr int kGlyphBytes = 28;  // 2 bytes wide, 14 rows

extern uint8_t* glyphStore;
extern const int16_t glyphWidths[kGlyphCount];

// Captures the glyphs from font14.pcx shown on the hidden page; sets
// fontHeight. Returns with the hidden page active and colour 11 current.
void loadFont();

// Releases the glyph store (only a new run in the same process needs it).
void releaseFont();

// Sum of the advances: glyphWidths for codes 33..126, 8 for any other.
int stringWidth(const char* text);

// Draws `text` with the lower-left pixel of its first glyph at (x, y).
void drawString(const char* text, int x, int y);

// (x1 + x2) / 2 - stringWidth / 2, each halving truncating toward zero.
int centreX(const char* text, int x1, int x2);

// drawString at centreX(text, x1, x2) and y.
void drawCentred(const char* text, int x1, int x2, int y);

// n text rows in pixels: n * fontHeight.
int textRows(int n);

// The first character with a code from 33 to 127; 0 when there is none.
int firstNonBlank(const char* text);

}  // namespace fp
