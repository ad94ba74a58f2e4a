// A scrolling list of the word list's words in the kit's 8 x 14 character
// font, inside an outline box, with one highlighted item. The owner reads
// the keys, hands their extended codes to listKey and notices a move by
// comparing selectedIndex with what it was.
#pragma once

#include <cstdint>

namespace fp {

constexpr int kListBoxItems = 300;
constexpr int kListBarChars = 15;  // the highlight bar covers at most this many cells

struct ListBox {
  int16_t textRow;        // character row of the first visible line
  int16_t textColumn;     // character column at which every line starts
  int16_t width;          // line width in characters; the bar is width - 1 long
  int16_t visibleRows;    // lines shown
  int16_t lastIndex;      // item count minus 1
  int16_t selectedIndex;  // the highlighted item
  int16_t firstVisible;   // the item on the first visible line
  int16_t boxX1;
  int16_t boxX2;
  int16_t boxY1;
  int16_t boxY2;
  const char* itemTexts[kListBoxItems];  // entry i: the text of word i
};

// Sets the list up over the word list, first item highlighted and on top.
// Draws nothing.
void listInit(ListBox* list, int textRow, int textColumn, int width, int visibleRows, int itemCount,
              int boxX1, int boxX2, int boxY1, int boxY2);

// listDraw, then the outline in the current colour.
void listShow(ListBox* list);

// Clears the inside of the box and draws the visible lines, the selected
// one highlighted, in the current colour.
void listDraw(ListBox* list);

// The selected line in the highlight's colours, or in the normal ones.
void listHighlight(ListBox* list);
void listUnhighlight(ListBox* list);

// Home, Up, PgUp, End, Down or PgDn (extended codes; the low 8 bits count)
// move the highlight and redraw what changed; any other code does nothing.
void listKey(ListBox* list, int extendedKey);

}  // namespace fp
