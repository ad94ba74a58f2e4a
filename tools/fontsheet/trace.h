// A first draft of the glyph source from a TrueType font, rendered by
// FreeType in monochrome with hinting and placed in the fixed advances:
// centred left of the spacing column, or with fitWidths first stretched
// towards the advance (which thickens stems; a draft to redraw by hand).
#pragma once

#include <string>

namespace fontsheet {

struct TraceOptions {
  int pixelSize = 14;      // the em in pixels
  int baselineRow = 10;    // the glyph row of the lowest pixel of a capital
  bool fitWidths = false;  // stretch each glyph towards the table's advance
};

// Writes a source text to `out`. Returns false with a message on failure.
bool traceFont(const std::string& fontPath, const TraceOptions& options, std::string* out,
               std::string* error);

}  // namespace fontsheet
