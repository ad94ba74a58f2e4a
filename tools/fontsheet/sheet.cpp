/*
 * Turns the font's text source into glyph rows, lays them out in cells on one sheet, and writes
 * and reads that sheet as a 4-plane PCX picture. parseSource, renderSheet and encodePcx lead to
 * the file; decodePcx leads back to a page, which checkSheet tests and captureGlyphs turns into
 * bitmaps for drawText. Rendering and capturing both place cells by blockLeft and blockBottom, so
 * a glyph is found where it was drawn. The advances are fixed in kAdvances, which parsing,
 * checking, measuring and drawing share.
 */
#include "tools/fontsheet/sheet.h"

#include <cstdio>

#include "kit/host.h"

namespace fontsheet {

// Indexed by character code less kFirstCode. An advance includes the blank spacing column at its
// end: 'A' is entry 65 - 33 = 32, advance 10, with ink allowed in columns 0 to 8.
const std::array<int, kGlyphCount> kAdvances = {
    4,  7,  9,  8,  13, 9, 4,  5,  5,  8,  8,  4,  6,  4, 5,  // ! to /
    8,  6,  8,  8,  8,  8, 8,  8,  8,  8,                     // 0 to 9
    4,  4,  8,  8,  8,  8, 13,                                // : to @
    10, 10, 9,  10, 9,  9, 10, 10, 4,  7,  9,  9,  12,        // A to M
    10, 10, 10, 10, 11, 9, 10, 10, 10, 16, 12, 12, 11,        // N to Z
    5,  6,  5,  7,  9,  6,                                    // [ to `
    8,  8,  8,  8,  8,  5, 8,  8,  4,  4,  8,  4,  12,        // a to m
    8,  8,  8,  8,  7,  8, 5,  8,  10, 12, 10, 10, 8,         // n to z
    6,  5,  6,  12,                                           // { to ~
};

namespace {

std::string lineError(int lineNumber, const std::string& what) {
  return "line " + std::to_string(lineNumber) + ": " + what;
}

// A carriage return before the newline is dropped, or a glyph row with DOS line ends would be 17
// characters long. A last line without a newline still counts.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// "char 65 'A' advance 10": the code, the character it shows (for the
// reader, checked against the code) and the advance.
bool parseHeader(const std::string& line, int* code, char* shown, int* advance) {
  int end = -1;
  // %n stores how far the scan got and is not counted in the result, hence 3. %c takes any
  // character, so the quote itself can be written as '''.
  if (std::sscanf(line.c_str(), "char %d '%c' advance %d%n", code, shown, advance, &end) != 3)
    return false;
  return end >= 0 && line.find_first_not_of(" \t", static_cast<size_t>(end)) == std::string::npos;
}

}  // namespace

// Glyphs may come in any order, but each must appear exactly once. The font is filled along the
// way, so after false it may be partly filled.
bool parseSource(const std::string& text, Font* font, std::string* error) {
  std::vector<std::string> lines = splitLines(text);
  std::array<bool, kGlyphCount> seen{};
  size_t n = 0;
  while (n < lines.size()) {
    const std::string& line = lines[n];
    // Blank lines and ';' notes are skipped only between glyphs; inside one, the lines after the
    // header are taken as rows whatever they hold.
    if (line.empty() || line[0] == ';') {
      ++n;
      continue;
    }
    int lineNumber = static_cast<int>(n) + 1;
    int code = 0, advance = 0;
    char shown = 0;
    if (!parseHeader(line, &code, &shown, &advance)) {
      *error = lineError(lineNumber, "expected \"char CODE 'C' advance N\"");
      return false;
    }
    if (code < kFirstCode || code >= kFirstCode + kGlyphCount) {
      *error = lineError(lineNumber, "character code out of range 33..126");
      return false;
    }
    int i = code - kFirstCode;
    if (seen[i]) {
      *error = lineError(lineNumber, "character " + std::to_string(code) + " appears twice");
      return false;
    }
    if (static_cast<unsigned char>(shown) != code) {
      *error = lineError(lineNumber, "quoted character does not match its code");
      return false;
    }
    // The source only repeats the advance for its reader; a change of width has to be made in
    // kAdvances too.
    if (advance != kAdvances[i]) {
      *error = lineError(lineNumber, "advance of character " + std::to_string(code) + " must be " +
                                         std::to_string(kAdvances[i]));
      return false;
    }
    Glyph glyph;
    glyph.code = code;
    glyph.advance = advance;
    for (int row = 0; row < kGlyphRows; ++row) {
      size_t at = n + 1 + row;
      if (at >= lines.size()) {
        *error = lineError(lineNumber, "glyph cut short: 14 rows expected");
        return false;
      }
      const std::string& bits = lines[at];
      if (bits.size() != kGlyphWidth) {
        *error = lineError(static_cast<int>(at) + 1, "a glyph row has 16 columns");
        return false;
      }
      uint16_t value = 0;
      for (int column = 0; column < kGlyphWidth; ++column) {
        char c = bits[column];
        if (c != '.' && c != '#') {
          *error = lineError(static_cast<int>(at) + 1, "a glyph row holds only '.' and '#'");
          return false;
        }
        // The leftmost column is the highest bit: column 0 sets 0x8000, column 15 sets 0x0001.
        if (c == '#') value |= static_cast<uint16_t>(0x8000u >> column);
      }
      glyph.rows[row] = value;
    }
    (*font)[i] = glyph;
    seen[i] = true;
    n += 1 + kGlyphRows;
  }
  for (int i = 0; i < kGlyphCount; ++i) {
    if (!seen[i]) {
      *error = "character " + std::to_string(kFirstCode + i) + " is missing";
      return false;
    }
  }
  return true;
}

// Writes text that parseSource can read again. notes goes by glyph index and may be shorter than
// the font; a note must be a single line, as only its first line gets the ';'.
std::string formatSource(const Font& font, const std::vector<std::string>& notes) {
  std::string out;
  for (int i = 0; i < kGlyphCount; ++i) {
    const Glyph& g = font[i];
    if (i > 0) out += '\n';
    if (i < static_cast<int>(notes.size()) && !notes[i].empty()) out += "; " + notes[i] + '\n';
    out += "char " + std::to_string(kFirstCode + i) + " '" + static_cast<char>(kFirstCode + i) +
           "' advance " + std::to_string(kAdvances[i]) + '\n';
    for (int row = 0; row < kGlyphRows; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) out += g.ink(column, row) ? '#' : '.';
      out += '\n';
    }
  }
  return out;
}

std::vector<uint8_t> renderSheet(const Font& font) {
  std::vector<uint8_t> pixels(kSheetWidth * kSheetHeight, 0);
  for (int i = 0; i < kGlyphCount; ++i) {
    int left = blockLeft(i);
    // blockBottom is the block's lowest row, while row 0 of a glyph is its top.
    int top = blockBottom(i) - (kGlyphRows - 1);
    for (int row = 0; row < kGlyphRows; ++row)
      for (int column = 0; column < kGlyphWidth; ++column)
        if (font[i].ink(column, row))
          pixels[(top + row) * kSheetWidth + left + column] = kInkColour;
  }
  return pixels;
}

namespace {

// Low byte first, as PCX stores its numbers: 640 is 0x0280 and becomes 0x80, 0x02.
void put16(std::vector<uint8_t>* out, size_t at, int value) {
  (*out)[at] = static_cast<uint8_t>(value & 0xFF);
  (*out)[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

int get16(const std::vector<uint8_t>& in, size_t at) { return in[at] | (in[at + 1] << 8); }

// One plane's bytes of one scan line: runs of up to 63, a lone byte as
// itself unless it would read as a count.
void encodeRun(const uint8_t* bytes, int count, std::vector<uint8_t>* out) {
  int n = 0;
  while (n < count) {
    int run = 1;
    while (n + run < count && run < 63 && bytes[n + run] == bytes[n]) ++run;
    // A count byte has its two top bits set and the run in the lower six, hence the limit of 63.
    // Five equal bytes give 0xC5 and the byte; a lone 0xC1 needs 0xC1 before it, or it would be
    // read as a count.
    if (run > 1 || bytes[n] >= 0xC0) out->push_back(static_cast<uint8_t>(0xC0 | run));
    out->push_back(bytes[n]);
    n += run;
  }
}

}  // namespace

std::vector<uint8_t> encodePcx(const std::vector<uint8_t>& pixels, int width, int height, int x,
                               int y) {
  int bytesPerLine = (width + 7) / 8;
  // PCX wants an even number of bytes per plane line: 17 pixels need 3 bytes and take 4.
  if (bytesPerLine % 2) ++bytesPerLine;
  std::vector<uint8_t> out(128, 0);
  out[0] = 10;  // ZSoft
  out[1] = 5;   // version 5
  out[2] = 1;   // run-length encoded
  out[3] = 1;   // bits per pixel in a plane
  put16(&out, 4, x);
  put16(&out, 6, y);
  // The corners are inclusive, so decodePcx adds the 1 back.
  put16(&out, 8, x + width - 1);
  put16(&out, 10, y + height - 1);
  put16(&out, 12, 640);  // the screen it was painted on
  put16(&out, 14, 350);
  // The sixteen EGA colours, as an EGA paint program writes them.
  for (int c = 0; c < 16; ++c)
    for (int k = 0; k < 3; ++k)
      out[16 + 3 * c + k] = static_cast<uint8_t>(kit::kEgaPalette[c] >> (16 - 8 * k));
  out[65] = 4;  // planes
  put16(&out, 66, bytesPerLine);
  put16(&out, 68, 1);  // colour palette
  std::vector<uint8_t> line(bytesPerLine);
  for (int row = 0; row < height; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      // The buffer is reused and the loop only sets bits, so the last plane's bits must go first.
      std::fill(line.begin(), line.end(), 0);
      for (int column = 0; column < width; ++column)
        if ((pixels[row * width + column] >> plane) & 1)
          line[column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
      // Encoding plane by plane keeps a run from crossing into the next plane.
      encodeRun(line.data(), bytesPerLine, &out);
    }
  }
  return out;
}

// The page is 640 x 350 whatever the picture's size; the picture lands at the corner its header
// names and the rest stays colour 0. The page is reset before the first test, so a failed decode
// does not keep the old one.
bool decodePcx(const std::vector<uint8_t>& file, Page* page, std::string* error) {
  page->width = 640;
  page->height = 350;
  page->pixels.assign(640 * 350, 0);
  // The size test comes first because the header bytes are read right after it.
  if (file.size() < 128 || file[0] != 10 || file[2] != 1 || file[3] != 1 || file[65] != 4) {
    *error = "not a run-length encoded 4-plane PCX";
    return false;
  }
  int x0 = get16(file, 4), y0 = get16(file, 6);
  int width = get16(file, 8) - x0 + 1, height = get16(file, 10) - y0 + 1;
  int bytesPerLine = get16(file, 66);
  // The last test keeps column / 8 inside one plane's bytes further down.
  if (width <= 0 || height <= 0 || bytesPerLine * 8 < width) {
    *error = "bad picture size";
    return false;
  }
  size_t at = 128;
  // Holds the four planes of a row one after another; plane p starts at p * bytesPerLine. A run
  // may cross from plane to plane here, but not past the row.
  std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine) * 4);
  for (int row = 0; row < height; ++row) {
    size_t filled = 0;
    while (filled < line.size()) {
      if (at >= file.size()) {
        *error = "picture cut short";
        return false;
      }
      uint8_t b = file[at++];
      size_t count = 1;
      if (b >= 0xC0) {
        count = b & 0x3F;
        if (at >= file.size()) {
          *error = "picture cut short";
          return false;
        }
        b = file[at++];
      }
      if (filled + count > line.size()) {
        *error = "a run crosses the end of a scan line";
        return false;
      }
      for (size_t k = 0; k < count; ++k) line[filled++] = b;
    }
    for (int column = 0; column < width; ++column) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (line[plane * bytesPerLine + column / 8] & (0x80 >> (column % 8))) colour |= 1 << plane;
      int px = x0 + column, py = y0 + row;
      // The corner is read as unsigned, so only the right and bottom edges need a test.
      if (px < page->width && py < page->height)
        page->pixels[static_cast<size_t>(py) * page->width + px] = static_cast<uint8_t>(colour);
    }
  }
  return true;
}

// Gives 28 bytes a glyph, two for each of the 14 rows. Row r = 3, column 9 of 'A' (i = 32) is byte
// 896 + 6 + 1 = 903, bit 0x40.
std::vector<uint8_t> captureGlyphs(const Page& page) {
  std::vector<uint8_t> glyphs(28 * kGlyphCount, 0);
  for (int i = 0; i < kGlyphCount; ++i) {
    for (int r = 0; r < kGlyphRows; ++r) {
      int y = blockBottom(i) - r;  // bottom row first
      for (int column = 0; column < kGlyphWidth; ++column)
        if (page.at(blockLeft(i) + column, y) == kInkColour)
          glyphs[28 * i + 2 * r + column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
    }
  }
  return glyphs;
}

std::vector<std::string> checkSheet(const Page& page) {
  std::vector<std::string> faults;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.at(x, y) != kInkColour) continue;
      std::string where = "ink at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      // Blocks run down first, 13 to a column, at steps of 16 across and 15 down. Ink at (20, 40)
      // gives c = 1, r = 2, so i = 15, the '0'.
      int c = (x - 1) / 16, r = (y - 5) / 15;
      // x and y are tested themselves because division rounds towards zero: x = 0 would give c = 0
      // too. The remainder 14 is the free row between two blocks.
      bool inGrid = x >= 1 && y >= 5 && c < 8 && r < 13 && (y - 5) % 15 < kGlyphRows;
      int i = 13 * c + r;
      // The grid has 8 * 13 = 104 places for 94 glyphs, so the last ten must stay empty.
      if (!inGrid || i >= kGlyphCount) {
        faults.push_back(where + " outside every glyph block");
        continue;
      }
      int column = x - blockLeft(i);
      if (column >= kAdvances[i] - 1) {
        faults.push_back(where + ": column " + std::to_string(column) + " of '" +
                         static_cast<char>(kFirstCode + i) +
                         "' reaches its spacing column (advance " + std::to_string(kAdvances[i]) +
                         ")");
      }
    }
  }
  return faults;
}

// Characters without a glyph, the space among them, count 8 pixels; drawText must move by the same
// amount, or texts would not fit the width measured here.
int textWidth(const std::string& text) {
  int width = 0;
  for (unsigned char c : text)
    width += (c >= kFirstCode && c < kFirstCode + kGlyphCount) ? kAdvances[c - kFirstCode] : 8;
  return width;
}

// y is the bottom row of the glyphs, and the result is the x where a following text would start.
// Only set bits are painted, so the background stays; pixels off the page are dropped.
int drawText(Page* page, const std::vector<uint8_t>& glyphs, const std::string& text, int x, int y,
             uint8_t colour) {
  for (unsigned char c : text) {
    if (c < kFirstCode || c >= kFirstCode + kGlyphCount) {
      x += 8;
      continue;
    }
    int i = c - kFirstCode;
    for (int r = 0; r < kGlyphRows; ++r) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if (!(glyphs[28 * i + 2 * r + column / 8] & (0x80 >> (column % 8)))) continue;
        int px = x + column, py = y - r;
        if (px >= 0 && py >= 0 && px < page->width && py < page->height)
          page->pixels[static_cast<size_t>(py) * page->width + px] = colour;
      }
    }
    x += kAdvances[i];
  }
  return x;
}

bool readFile(const std::string& path, std::string* bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes->clear();
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, n);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool writeFile(const std::string& path, const void* bytes, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes, 1, size, f) == size;
  // fclose writes out what is still buffered and can fail itself. It stands first in the condition
  // so that the file is closed after a short write too.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace fontsheet
