// Help > Help: palvrd.doc, a page of 19 lines at a time, scrolled with the
// cursor keys until ESC. The document is read at the first use in a run and
// kept.
#include "info/viewer.h"

#include <cstring>

#include "app/shell.h"
#include "app/state.h"
#include "data/textfile.h"
#include "info/info.h"
#include "kit/kit.h"
#include "screen/font.h"
#include "screen/frame.h"

namespace fp {

namespace {

constexpr int kReadLimit = 2000;                  // characters of one read
constexpr int kDocLineChars = kDocSlotBytes - 2;  // visible characters kept

char docLines[kDocSlots][kDocSlotBytes];
int16_t docLoaded = 0;
int16_t lineCount = 0;

// Reads at most kReadLimit characters, up to and including a newline. The
// buffer is blanked first, so that a newline found in it is this read's even
// when the line holds a NUL.
bool readChunk(TextFile& file, char* chunk) {
  std::memset(chunk, ' ', kReadLimit + 1);
  return file.readLine(chunk, kReadLimit + 1);
}

bool lineEnded(const char* chunk) { return std::memchr(chunk, '\n', kReadLimit) != nullptr; }

}  // namespace

// The rest of a longer line is read past, so it never shows as a line of its
// own. A last line without a line end gets one, so that it loses no
// character when the line end is left off in drawing.
void readDocument(TextFile& file) {
  static char chunk[kReadLimit + 1];
  lineCount = 0;
  for (;;) {
    if (lineCount == kDocSlots) return;
    if (!readChunk(file, chunk)) return;
    char* slot = docLines[lineCount++];
    size_t n = std::strlen(chunk);  // a NUL in the line ends its text
    if (n > 0 && chunk[n - 1] == '\n') --n;
    if (n > kDocLineChars) n = kDocLineChars;
    std::memcpy(slot, chunk, n);
    slot[n] = '\n';
    slot[n + 1] = '\0';
    // The rest of an over-long line.
    while (!lineEnded(chunk) && readChunk(file, chunk)) {
    }
  }
}

const char* docLine(int i) { return docLines[i]; }
int docLineCount() { return lineCount; }

void releaseDocument() {
  docLoaded = 0;
  lineCount = 0;
}

void scrollKey(ViewerState* state, int key) {
  const int max = state->lineCount - state->rowsShown;
  int top = state->topLine;
  switch (key & 0xFF) {
    case 71:  // Home
      top = 0;
      break;
    case 72:  // Up
      top = top - 1;
      if (top < 0) top = 0;
      break;
    case 73:  // PgUp
      top = top - state->rowsShown;
      if (top < 0) top = 0;
      break;
    case 79:  // End
      top = max;
      if (top < 0) top = 0;
      break;
    case 80:  // Down
      top = top + 1;
      if (top > max) top = max;
      if (top < 0) top = 0;
      break;
    case 81:  // PgDn
      top = top + state->rowsShown;
      if (top > max) top = max;
      if (top < 0) top = 0;
      break;
    default:
      break;
  }
  state->topLine = static_cast<int16_t>(top);
}

int16_t viewDocument() {
  kit::mouseShow(0);
  clearWorkArea();
  const int savedColour = kit::getColor();

  if (docLoaded == 0) {
    TextFile file;
    if (!file.open("palvrd.doc")) fatalExit("File palvrd.doc is missing.\n");
    readDocument(file);
    docLoaded = 1;
    file.close();
  }

  kit::setColor(14);
  drawCentred("ESC to return; arrow keys, PgUp, PgDn to view.", 0, screen.maxX, screen.maxY - 5);

  ViewerState view{4, 19, lineCount, 0};
  kit::setColor(15);
  for (;;) {
    kit::restoreRect(0, screen.maxX, screen.workAreaTop, screen.maxY - 25);
    for (int i = 0; i < view.rowsShown && view.topLine + i < view.lineCount; ++i) {
      const char* line = docLines[view.topLine + i];
      kit::locateText(view.firstRow + i, 1);
      // Every character but the line end.
      kit::drawText(line, static_cast<int>(std::strlen(line)) - 1);
    }
    unsigned char ascii = 0, extended = 0;
    kit::getKey(&ascii, &extended);
    scrollKey(&view, extended);
    if (ascii == 27) break;
  }

  kit::mouseShow(0);
  clearWorkArea();
  kit::mouseShow(1);
  kit::setColor(savedColour);
  screen.menusNeedRedraw = 1;
  return 1;
}

}  // namespace fp
