// The help document viewer's own pieces, beside the actions of info.h.
#pragma once

#include <cstdint>

#include "data/textfile.h"

namespace fp {

constexpr int kDocSlots = 250;     // lines kept of the document
constexpr int kDocSlotBytes = 80;  // 78 characters, the line end and the NUL

// The page of the document on the screen.
struct ViewerState {
  int16_t firstRow;   // text row of the first line shown
  int16_t rowsShown;  // lines on the page
  int16_t lineCount;  // lines of the document in memory
  int16_t topLine;    // the line shown on firstRow
};

// Moves topLine for one key's extended code (its low 8 bits): Home, Up,
// PgUp, End, Down, PgDn. The page never runs past the document's last line.
void scrollKey(ViewerState* state, int key);

// The document in memory: line i of docLineCount(), each with its line end.
// Valid after the first viewDocument of a run.
const char* docLine(int i);
int docLineCount();

// Reads the document from `file` into memory, as viewDocument reads
// palvrd.doc: its first 250 lines, of each line its first 78 characters
// (up to a NUL) and a line end; the rest of a longer line is read past.
void readDocument(TextFile& file);

// Forgets the document read in this run, so that the next viewDocument
// reads palvrd.doc again (a new run in the same process).
void releaseDocument();

}  // namespace fp
