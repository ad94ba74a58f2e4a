/*
 * Rasterises each character of the sheet through FreeType and copies its one-bit bitmap into a
 * cell of 16 columns by 14 rows, then formats all cells as source text. A horizontal size is
 * chosen per character and lowered until the ink fits, while the vertical size stays fixed. Every
 * load overwrites the face's single glyph slot, so the bitmap is copied out before the next one.
 * Failing to start FreeType or open the font ends the run; a glyph that fails only gets a note.
 */
#include "tools/fontsheet/trace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "tools/fontsheet/sheet.h"

namespace fontsheet {

namespace {

struct Rendered {
  std::vector<std::vector<bool>> ink;  // rows of the bitmap
  int left = 0;                        // bitmap_left
  int top = 0;                         // bitmap_top
  int width = 0;
};

bool renderAt(FT_Face face, unsigned code, int xPixels, int yPixels, Rendered* out) {
  if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(xPixels), static_cast<FT_UInt>(yPixels)))
    return false;
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
    return false;
  const FT_Bitmap& bm = face->glyph->bitmap;
  out->left = face->glyph->bitmap_left;
  out->top = face->glyph->bitmap_top;
  out->width = static_cast<int>(bm.width);
  out->ink.assign(bm.rows, std::vector<bool>(bm.width, false));
  // Eight pixels share a byte, leftmost in the highest bit, and rows are pitch bytes apart: column
  // 10 is bit 5 of byte 1.
  for (unsigned r = 0; r < bm.rows; ++r)
    for (unsigned c = 0; c < bm.width; ++c)
      out->ink[r][c] = (bm.buffer[r * bm.pitch + c / 8] >> (7 - c % 8)) & 1;
  return true;
}

}  // namespace

bool traceFont(const std::string& fontPath, const TraceOptions& options, std::string* out,
               std::string* error) {
  FT_Library library;
  if (FT_Init_FreeType(&library)) {
    *error = "FreeType does not start";
    return false;
  }
  FT_Face face;
  if (FT_New_Face(library, fontPath.c_str(), 0, &face)) {
    *error = "cannot open font " + fontPath;
    FT_Done_FreeType(library);
    return false;
  }
  Font font;
  std::vector<std::string> notes(kGlyphCount);
  for (int i = 0; i < kGlyphCount; ++i) {
    unsigned code = static_cast<unsigned>(kFirstCode + i);
    int room = kAdvances[i] - 1;  // columns left of the spacing column
    int xPixels = options.pixelSize;
    if (options.fitWidths) {
      // The font's own advance at this size against the table's.
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.pixelSize));
      FT_Load_Char(face, code, FT_LOAD_TARGET_MONO);
      // FreeType gives the advance in 64ths of a pixel. With a table advance of 10 and a natural
      // 8, the scale is 1.25 and size 14 becomes 18 across.
      double natural = face->glyph->advance.x / 64.0;
      if (natural > 0) {
        double scale = std::clamp(kAdvances[i] / natural, 0.75, 1.35);
        xPixels = static_cast<int>(std::lround(options.pixelSize * scale));
      }
    }
    Rendered glyph;
    bool rendered = renderAt(face, code, xPixels, options.pixelSize, &glyph);
    // Narrowing stops at 4 pixels; a glyph still too wide then loses its right-hand columns below.
    while (rendered && glyph.width > room && xPixels > 4) {
      --xPixels;
      rendered = renderAt(face, code, xPixels, options.pixelSize, &glyph);
    }
    Glyph& g = font[i];
    // Set before the failure check, so a glyph that fails keeps its code and advance over blank
    // rows.
    g.code = static_cast<int>(code);
    g.advance = kAdvances[i];
    if (!rendered) {
      notes[i] = "not in the font";
      continue;
    }
    // Centred in the columns left of the spacing column, odd space to the left.
    int x0 = std::max(0, (room - glyph.width + 1) / 2);
    // bitmap_top counts upwards from the baseline: with baselineRow 10, a glyph 10 rows high
    // standing on it has top 10 and fills rows 1 to 10.
    int y0 = options.baselineRow + 1 - glyph.top;
    bool cropped = glyph.width > room;
    for (size_t r = 0; r < glyph.ink.size(); ++r) {
      int row = y0 + static_cast<int>(r);
      for (int c = 0; c < glyph.width; ++c) {
        if (!glyph.ink[r][c]) continue;
        int column = x0 + c;
        if (row < 0 || row >= kGlyphRows || column >= room) {
          cropped = true;
          continue;
        }
        g.rows[row] |= static_cast<uint16_t>(0x8000u >> column);
      }
    }
    notes[i] = "traced at " + std::to_string(xPixels) + "x" + std::to_string(options.pixelSize) +
               (cropped ? ", cropped" : "");
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  *out = "; Draft traced from " + fontPath.substr(fontPath.find_last_of('/') + 1) + "\n\n" +
         formatSource(font, notes);
  return true;
}

}  // namespace fontsheet
