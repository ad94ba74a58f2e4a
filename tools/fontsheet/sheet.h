// The glyph sheet of the 14-pixel menu font: its text source, the PCX
// picture made from it, and the capture the program does at start-up.
//
// The source holds one block per character from 33 to 126:
//
//   char 65 'A' advance 10
//   ....#...........
//   ... (14 rows of 16 columns: '#' is ink, '.' is background)
//
// Lines starting with ';' and blank lines between blocks are comments.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/font.h"

namespace fontsheet {

constexpr int kFirstCode = 33;
constexpr int kGlyphCount = fp::kGlyphCount;
constexpr int kGlyphWidth = 16;
constexpr int kGlyphRows = 14;
constexpr int kInkColour = 11;

// The pen advance of each character from 33 to 126: the program's own.
inline constexpr const auto& kAdvances = fp::glyphWidths;

// One glyph: rows top to bottom, bit 15 the leftmost column.
struct Glyph {
  int code = 0;
  int advance = 0;
  std::array<uint16_t, kGlyphRows> rows{};

  bool ink(int column, int row) const { return (rows[row] >> (15 - column)) & 1; }
};

// All 94 glyphs, entry i for the character 33 + i.
using Font = std::array<Glyph, kGlyphCount>;

// Reads a source. Every character must appear exactly once with the advance
// of kAdvances. Returns false with a message naming the line on any fault.
bool parseSource(const std::string& text, Font* font, std::string* error);

// Writes a font back as source text (parseSource reads it back unchanged).
// `notes` holds an optional comment per glyph, written above its block.
std::string formatSource(const Font& font, const std::vector<std::string>& notes = {});

// Where the capture looks for glyph i: the lower-left pixel of its block.
inline int blockLeft(int i) { return 16 * (i / 13) + 1; }
inline int blockBottom(int i) { return 15 * (i % 13) + 18; }

// The picture: 144 x 200 pixels placed at (0, 0), colour indices.
constexpr int kSheetWidth = 144;
constexpr int kSheetHeight = 200;
std::vector<uint8_t> renderSheet(const Font& font);

// A ZSoft PCX version 5 file of `pixels` (width x height colour indices
// 0..15), 4 planes of 1 bit, run-length encoded, EGA palette, placed at
// (x, y) by its header.
std::vector<uint8_t> encodePcx(const std::vector<uint8_t>& pixels, int width, int height, int x,
                               int y);

// A page of colour indices as the program's hidden page would hold it after
// showing a picture: `pageWidth` x `pageHeight`, 0 where the picture is not.
struct Page {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  uint8_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<size_t>(y) * width + x];
  }
};

// Decodes a 4-plane PCX file onto a blank 640 x 350 page at its header's
// position. Returns false when the bytes are not such a picture.
bool decodePcx(const std::vector<uint8_t>& file, Page* page, std::string* error);

// The program's capture: glyph i from its block, ink where the pixel is
// colour 11, in the mono-bitmap form (bottom row first, 2 bytes a row, most
// significant bit leftmost), 28 bytes a glyph.
std::vector<uint8_t> captureGlyphs(const Page& page);

// Checks a sheet page: every ink pixel lies in a glyph block and left of
// that glyph's advance less one spacing column. Returns the faults found,
// one line each; empty when the sheet is clean.
std::vector<std::string> checkSheet(const Page& page);

// Draws `text` as the program does: each glyph of codes 33..126 drawn with
// its lower-left pixel at (x, y), the pen moving by its advance; every other
// character moves the pen 8. Returns the pen's final x.
int drawText(Page* page, const std::vector<uint8_t>& glyphs, const std::string& text, int x, int y,
             uint8_t colour);

int textWidth(const std::string& text);

bool readFile(const std::string& path, std::string* bytes);
bool writeFile(const std::string& path, const void* bytes, size_t size);

}  // namespace fontsheet
