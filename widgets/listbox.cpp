/*
 * Draws a scrolling word list and moves its highlight on navigation keys. ListBox carries all the
 * state between calls, so listInit must run first. listKey changes selectedIndex and firstVisible
 * together so that the selected item stays inside the window, then repaints through listDraw, or
 * just the two affected lines when nothing scrolls. Both ways end in drawSelected, which paints a
 * bar and then the text over it.
 */
#include "widgets/listbox.h"

#include <algorithm>
#include <iterator>

#include "data/tables.h"
#include "kit/kit.h"
#include "shared/settings.h"

namespace fp {

namespace {

// Fifteen full character cells, code 219, from which the bar is drawn.
const char kBar[kListBarChars + 1] = "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB";

// An empty text for an index that names no item (an empty word list).
const char* itemText(const ListBox& list, int index) {
  // Entries that listInit left null also draw as empty text.
  if (index < 0 || index >= kListBoxItems || list.itemTexts[index] == nullptr) return "";
  return list.itemTexts[index];
}

void drawLine(const ListBox& list, int index) {
  kit::locateText(list.textRow + index - list.firstVisible, list.textColumn);
  kit::drawText(itemText(list, index));
}

// The selected line: the bar in `barColour`, its text in `textColour`.
void drawSelected(const ListBox& list, int barColour, int textColour) {
  // The colour is put back at the end because listDraw's lines use whatever colour is current.
  const int saved = kit::getColor();
  // The clamp keeps drawText inside kBar: width 20 asks for 19 cells and gets 15, width 0 gets
  // none.
  const int barLength = std::clamp(list.width - 1, 0, kListBarChars);
  kit::setColor(barColour);
  kit::locateText(list.textRow + list.selectedIndex - list.firstVisible, list.textColumn);
  kit::drawText(kBar, barLength);
  kit::setColor(textColour);
  drawLine(list, list.selectedIndex);
  kit::setColor(saved);
}

}  // namespace

void listInit(ListBox* list, int textRow, int textColumn, int width, int visibleRows, int itemCount,
              int boxX1, int boxX2, int boxY1, int boxY2) {
  list->textRow = static_cast<int16_t>(textRow);
  list->textColumn = static_cast<int16_t>(textColumn);
  list->width = static_cast<int16_t>(width);
  list->visibleRows = static_cast<int16_t>(visibleRows);
  list->boxX1 = static_cast<int16_t>(boxX1);
  list->boxX2 = static_cast<int16_t>(boxX2);
  list->boxY1 = static_cast<int16_t>(boxY1);
  list->boxY2 = static_cast<int16_t>(boxY2);
  // An item count of 0 gives -1, so listDraw's loop draws no lines.
  list->lastIndex = static_cast<int16_t>(itemCount - 1);
  list->selectedIndex = 0;
  list->firstVisible = 0;
  std::fill(std::begin(list->itemTexts), std::end(list->itemTexts), nullptr);
  for (int i = 0; i < wordCount && i < kListBoxItems; ++i) list->itemTexts[i] = wordList[i].text;
}

void listShow(ListBox* list) {
  listDraw(list);
  kit::drawBox(list->boxX1, list->boxX2, list->boxY1, list->boxY2);
}

void listDraw(ListBox* list) {
  // The inset of 4 spares the outline, which listKey's redraws do not draw again.
  kit::restoreRect(list->boxX1 + 4, list->boxX2 - 4, list->boxY1 + 4, list->boxY2 - 4);
  for (int i = 0; i < list->visibleRows && list->firstVisible + i <= list->lastIndex; ++i) {
    drawLine(*list, list->firstVisible + i);
  }
  listHighlight(list);
}

void listHighlight(ListBox* list) { drawSelected(*list, kit::kMagenta, kit::kWhite); }

void listUnhighlight(ListBox* list) { drawSelected(*list, settings.backColor, settings.handColor); }

void listKey(ListBox* list, int extendedKey) {
  const int rows = list->visibleRows;
  const int last = list->lastIndex;
  int first = list->firstVisible;
  int selected = list->selectedIndex;
  switch (extendedKey & 0xFF) {
    case kit::kHome:
      selected = 0;
      first = 0;
      break;
    case kit::kUp:  // scrolls only when the highlight would leave the window
      // Must come before the index changes, since it repaints the line selectedIndex names.
      listUnhighlight(list);
      if (list->selectedIndex > 0) --list->selectedIndex;
      if (list->selectedIndex < list->firstVisible) {
        --list->firstVisible;
        listDraw(list);
      } else {
        listHighlight(list);
      }
      return;
    case kit::kPgUp:
      first = std::max(first - rows, 0);
      selected = std::max(selected - rows, 0);
      break;
    case kit::kEnd:  // the last full page, the last item on its bottom line
      selected = std::max(last, 0);
      // With 25 items and 10 rows, last is 24 and first becomes 15; a list shorter than the window
      // stays at 0.
      first = std::max(last + 1 - rows, 0);
      break;
    case kit::kDown:
      listUnhighlight(list);
      if (list->selectedIndex < list->lastIndex) ++list->selectedIndex;
      // With 10 rows and first 0, moving to item 10 gives 1 > 0, so the window scrolls by one.
      if (list->selectedIndex - list->visibleRows + 1 > list->firstVisible) {
        ++list->firstVisible;
        listDraw(list);
      } else {
        listHighlight(list);
      }
      return;
    case kit::kPgDn:
      // With 10 rows, last 24, first 10 and selected 12, first stops at 15 and selected becomes
      // 22, still in view.
      first = std::max(std::min(first + rows, last - rows + 1), 0);
      selected = std::max(std::min(selected + rows, last), 0);
      break;
    default:
      return;
  }
  list->firstVisible = static_cast<int16_t>(first);
  list->selectedIndex = static_cast<int16_t>(selected);
  listDraw(list);
}

}  // namespace fp
