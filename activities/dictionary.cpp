#include "activities/dictionary.h"

#include <cstring>

#include "activities/actions.h"
#include "activities/common.h"
#include "data/tables.h"
#include "kit/kit.h"
#include "screen/frame.h"
#include "shared/program_state.h"
#include "signs/shape.h"

namespace fp {

ListBox dictionaryList;

namespace {

constexpr int kRowChars = 78;

// The sign and description of a word; drawShape and showDefinition leave
// out whatever its sign number does not name.
void showSign(const WordEntry& word) {
  const int16_t s = static_cast<int16_t>(word.signNumber - 1);
  showDefinition(s);
  drawShape(s, 1);
}

}  // namespace

void showDefinition(int16_t s) {
  if (s < 0 || s >= definitionLines.count || definitionLines.line[s] == nullptr) return;
  const char* text = definitionLines.line[s];
  // The stored line ends in its newline, which is not shown.
  const int n = static_cast<int>(std::strlen(text)) - 1;
  if (n <= 0) return;
  kit::locateText(22, 1);
  if (n < kRowChars) {
    kit::drawText(text, n);
    return;
  }
  kit::drawText(text, kRowChars);
  kit::locateText(23, 1);
  kit::drawText(text + kRowChars, n - kRowChars);
}

int16_t browseDictionary() {
  openActivity();
  kit::locateText(3, 23);
  kit::drawText("Highlight a word with arrow keys, PgUp or PgDn.");
  setWorldWindow(kDictionaryWorld);

  ListBox* list = &dictionaryList;
  listInit(list, 6, 4, 16, 12, wordCount, 20, 160, 70, 260);
  listShow(list);
  // The first word is marked by the highlight only; its line at row 21
  // stays empty until the highlight moves.
  showSign(wordList[0]);
  drawEscHint();

  for (;;) {
    const int16_t before = list->selectedIndex;
    unsigned char ascii = 0, extended = 0;
    kit::getKey(&ascii, &extended);
    keyText[0] = static_cast<char>(ascii);
    listKey(list, extended);
    if (ascii == kit::kEsc) break;
    if (list->selectedIndex == before) continue;

    const WordEntry& word = wordList[list->selectedIndex];
    kit::restoreRect(170, screen.maxX, screen.workAreaTop, screen.maxY);
    kit::restoreRect(0, screen.maxX, 270, screen.maxY);
    kit::locateText(21, 5);
    kit::drawText(word.text);
    showSign(word);
    drawEscHint();
  }

  clearWorkArea();
  screen.menusNeedRedraw = 1;
  return 1;
}

}  // namespace fp
