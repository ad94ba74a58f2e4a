// The proportional 14-pixel font of menus, titles, boxes and prompts. Its
// glyphs are captured at start-up from the picture font14.pcx.
#pragma once

#include <cstdint>

namespace fp {

constexpr int kGlyphCount = 94;  // characters 33 to 126
constexpr int kGlyphBytes = 28;  // 2 bytes wide, 14 rows

extern uint8_t* glyphStore;

// The advance of each glyph, code 33 first. The glyph sheet's generator
// draws its glyphs to these advances too.
// clang-format off
inline constexpr int16_t glyphWidths[kGlyphCount] = {
    // ! " # $ % & ' ( ) * + , - . /
    4, 7, 9, 8, 13, 9, 4, 5, 5, 8, 8, 4, 6, 4, 5,
    // 0 to 9
    8, 6, 8, 8, 8, 8, 8, 8, 8, 8,
    // : ; < = > ? @
    4, 4, 8, 8, 8, 8, 13,
    // A to Z
    10, 10, 9, 10, 9, 9, 10, 10, 4, 7, 9, 9, 12, 10, 10, 10, 10, 11, 9, 10, 10, 10, 16, 12, 12, 11,
    // [ \ ] ^ _ `
    5, 6, 5, 7, 9, 6,
    // a to z
    8, 8, 8, 8, 8, 5, 8, 8, 4, 4, 8, 4, 12, 8, 8, 8, 8, 7, 8, 5, 8, 10, 12, 10, 10, 8,
    // { | } ~
    6, 5, 6, 12,
};
// clang-format on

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
