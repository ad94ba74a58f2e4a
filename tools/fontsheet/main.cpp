// fontsheet: makes the menu font's glyph sheet from its text source.
//
//   fontsheet build SOURCE.txt OUT.pcx     the sheet (refuses a faulty source)
//   fontsheet check SHEET.pcx              faults of a sheet, one a line
//   fontsheet preview SHEET.pcx OUT.png [--scale N] [TEXT...]
//                                          texts drawn as the program draws them
//   fontsheet grid SHEET.pcx OUT.png [--scale N]
//                                          the cells, advances shaded
//   fontsheet trace FONT.ttf OUT.txt [--size PX] [--baseline ROW] [--fit]
//                                          a first draft of the source
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/headless/png.h"
#include "tools/fontsheet/sheet.h"
#ifdef FONTSHEET_TRACE
#include "tools/fontsheet/trace.h"
#endif

namespace {

using namespace fontsheet;

// Returns 2, so that main can end with `return usage()` and a wrong call differs from failed work,
// which ends with 1.
int usage() {
  std::fprintf(stderr,
               "usage: fontsheet build SOURCE.txt OUT.pcx\n"
               "       fontsheet check SHEET.pcx\n"
               "       fontsheet preview SHEET.pcx OUT.png [--scale N] [TEXT...]\n"
               "       fontsheet grid SHEET.pcx OUT.png [--scale N]\n"
               "       fontsheet trace FONT.ttf OUT.txt [--size PX] [--baseline ROW] [--fit]\n");
  return 2;
}

// Reports its own errors on stderr, so a caller just returns 1 on false.
bool loadSheet(const std::string& path, Page* page) {
  std::string bytes, error;
  if (!readFile(path, &bytes)) {
    std::fprintf(stderr, "fontsheet: cannot read %s\n", path.c_str());
    return false;
  }
  if (!decodePcx(std::vector<uint8_t>(bytes.begin(), bytes.end()), page, &error)) {
    std::fprintf(stderr, "fontsheet: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Every pixel becomes a scale x scale square.
bool writeScaled(const std::string& path, const Page& page, int scale) {
  // Each target pixel looks up its source by integer division: at scale 3 the target columns 3, 4
  // and 5 read source column 1. The scale must be at least 1; main sees to that.
  int w = page.width * scale, h = page.height * scale;
  std::vector<uint8_t> big(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) big[static_cast<size_t>(y) * w + x] = page.at(x / scale, y / scale);
  if (!kit::writeIndexedPng(path, big.data(), w, h)) {
    std::fprintf(stderr, "fontsheet: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Works in memory until the end: OUT is opened only after the source has parsed and the sheet
// shows no faults, so a faulty source leaves an existing sheet as it was.
int build(const std::string& sourcePath, const std::string& outPath) {
  std::string text, error;
  if (!readFile(sourcePath, &text)) {
    std::fprintf(stderr, "fontsheet: cannot read %s\n", sourcePath.c_str());
    return 1;
  }
  Font font;
  if (!parseSource(text, &font, &error)) {
    std::fprintf(stderr, "fontsheet: %s: %s\n", sourcePath.c_str(), error.c_str());
    return 1;
  }
  std::vector<uint8_t> pcx =
      encodePcx(renderSheet(font), kSheetWidth, kSheetHeight, /*x=*/0, /*y=*/0);
  // The check looks at the page decoded from the PCX bytes, not at the rendered pixels, because
  // those bytes are what gets written.
  Page page;
  decodePcx(pcx, &page, &error);
  std::vector<std::string> faults = checkSheet(page);
  for (const std::string& fault : faults)
    std::fprintf(stderr, "fontsheet: %s: %s\n", sourcePath.c_str(), fault.c_str());
  if (!faults.empty()) return 1;
  if (!writeFile(outPath, pcx.data(), pcx.size())) {
    std::fprintf(stderr, "fontsheet: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}

// Faults are the result here and go to stdout; a sheet that cannot be read is reported on stderr.
// Both end with status 1.
int check(const std::string& sheetPath) {
  Page page;
  if (!loadSheet(sheetPath, &page)) return 1;
  std::vector<std::string> faults = checkSheet(page);
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  return faults.empty() ? 0 : 1;
}

// Drawn when preview gets no texts. The capitals, the small letters and the line of digits and
// signs together show every glyph from 33 to 126.
const char* const kSamples[] = {
    "Fingerpalaver",
    "File  Fingerspell  Quiz  Dictionary  Options  Help",
    "About Fingerpalaver  Ordering  Site Licenses  Print Order Form  Exit",
    "Letters  Textfile  Words  Right/Left  Delay  Hand Color  Back Color  Error/Beep",
    "Exit to DOS (y/n)?   Yes   No   Correct!   Try again.",
    "What letter is this?   What word is this (1-5) ?",
    "Type letter or digit, ESC to return.",
    "Quiz Results   Total number of correct answers  12",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz",
    "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "The quick brown fox jumps over the lazy dog.",
    "SPHINX OF BLACK QUARTZ, JUDGE MY VOW! 3,141.59",
};

int preview(const std::string& sheetPath, const std::string& outPath, int scale,
            const std::vector<std::string>& texts) {
  Page sheet;
  if (!loadSheet(sheetPath, &sheet)) return 1;
  // The texts are drawn from captured bitmaps and the advance table, so a glyph with ink in its
  // spacing column shows up here as crowding its neighbour.
  std::vector<uint8_t> glyphs = captureGlyphs(sheet);
  std::vector<std::string> lines = texts;
  if (lines.empty()) lines.assign(std::begin(kSamples), std::end(kSamples));
  // Eight columns stay free on either side of the longest line, since drawing starts at x = 8.
  int width = 16;
  for (const std::string& line : lines) width = std::max(width, textWidth(line) + 16);
  Page page;
  page.width = width;
  page.height = 18 * static_cast<int>(lines.size()) + 8;
  page.pixels.assign(static_cast<size_t>(page.width) * page.height, 15);
  // drawText takes the bottom row of the glyphs. The first line's is 17, so its 14 rows fill 4 to
  // 17; the next line follows 18 rows lower, which leaves 4 rows between them.
  int y = 4 + 13;
  for (const std::string& line : lines) {
    drawText(&page, glyphs, line, 8, y, 0);
    y += 18;
  }
  return writeScaled(outPath, page, scale) ? 0 : 1;
}

// The sheet's cells: the columns inside the advance light grey, the rest of
// the block dark grey, so that ink over the spacing column stands out.
int grid(const std::string& sheetPath, const std::string& outPath, int scale) {
  Page sheet;
  if (!loadSheet(sheetPath, &sheet)) return 1;
  Page page;
  page.width = kSheetWidth;
  page.height = kSheetHeight;
  page.pixels.assign(static_cast<size_t>(page.width) * page.height, 15);
  for (int i = 0; i < kGlyphCount; ++i)
    for (int r = 0; r < kGlyphRows; ++r)
      for (int c = 0; c < kGlyphWidth; ++c) {
        int x = blockLeft(i) + c, y = blockBottom(i) - r;
        // The last column of the advance is the spacing column and is already dark: for 'A' with
        // advance 10, columns 0 to 8 are light and 9 to 15 dark.
        uint8_t colour = c < kAdvances[i] - 1 ? 7 : 8;
        // r counts upwards from the block's bottom row, so three rows lie below the baseline.
        if (r == 3) colour = c < kAdvances[i] - 1 ? 14 : 6;  // the baseline row
        page.pixels[static_cast<size_t>(y) * page.width + x] = colour;
      }
  // Ink goes on last, over the shading, and is taken from the whole sheet, so stray ink between
  // the blocks shows as well.
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (sheet.at(x, y) == kInkColour) page.pixels[static_cast<size_t>(y) * page.width + x] = 0;
  return writeScaled(outPath, page, scale) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string mode = argv[1];
  // Holds what follows the mode, so rest[0] is the input file in every mode. The test above keeps
  // argv + 2 within the arguments.
  std::vector<std::string> rest(argv + 2, argv + argc);
  if (mode == "build" && rest.size() == 2) return build(rest[0], rest[1]);
  if (mode == "check" && rest.size() == 1) return check(rest[0]);
  if ((mode == "preview" || mode == "grid") && rest.size() >= 2) {
    int scale = 3;
    std::vector<std::string> texts;
    for (size_t k = 2; k < rest.size(); ++k) {
      if (rest[k] == "--scale" && k + 1 < rest.size()) {
        // atoi gives 0 for a word that is no number, and max lifts that to 1, so the scaled
        // picture is never empty. ++k steps over the value.
        scale = std::max(1, std::atoi(rest[++k].c_str()));
      } else {
        // Whatever is not a complete --scale pair counts as a text, even a --scale at the very
        // end.
        texts.push_back(rest[k]);
      }
    }
    // grid draws no texts, so a leftover word means a wrong call.
    if (mode == "grid") return texts.empty() ? grid(rest[0], rest[1], scale) : usage();
    return preview(rest[0], rest[1], scale, texts);
  }
  if (mode == "trace" && rest.size() >= 2) {
#ifdef FONTSHEET_TRACE
    TraceOptions options;
    // Unlike preview, trace refuses words it does not know, and an option without its number.
    // Options not given keep the defaults of TraceOptions.
    for (size_t k = 2; k < rest.size(); ++k) {
      if (rest[k] == "--size" && k + 1 < rest.size()) {
        options.pixelSize = std::atoi(rest[++k].c_str());
      } else if (rest[k] == "--baseline" && k + 1 < rest.size()) {
        options.baselineRow = std::atoi(rest[++k].c_str());
      } else if (rest[k] == "--fit") {
        options.fitWidths = true;
      } else {
        return usage();
      }
    }
    std::string text, error;
    if (!traceFont(rest[0], options, &text, &error)) {
      std::fprintf(stderr, "fontsheet: %s\n", error.c_str());
      return 1;
    }
    return writeFile(rest[1], text.data(), text.size()) ? 0 : 1;
#else
    // The mode is still recognised in such a build, so that the user learns the reason instead of
    // getting the usage text.
    std::fprintf(stderr, "fontsheet: built without FreeType; trace is not available\n");
    return 1;
#endif
  }
  return usage();
}
