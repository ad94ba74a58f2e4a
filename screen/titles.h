// The menu bar's titles as the main frame paints them: the MenuItem record,
// the six titles' labels, spans and neighbours, and their two looks. The
// menu loop (menus/) gives each title its pull-down; the main frame, which
// sits below it, needs only the titles' look.
#pragma once

#include <cstdint>

namespace fp {

// One menu title or pull-down entry.
struct MenuItem {
  int16_t (*action)();  // title: its pull-down's opener; entry: what it runs
  const char* label;
  int16_t x1;        // left x of the entry's bar
  int16_t x2;        // right x of the entry's bar
  int16_t next;      // reached by Right on the bar, Down or Space in a pull-down
  int16_t previous;  // reached by Left on the bar, Up or Backspace in a pull-down
};

constexpr int kMenuTitles = 6;

// The titles of menuBarTable (menus/menu.h) without their openers.
inline constexpr MenuItem kMenuBarTitles[kMenuTitles] = {
    {nullptr, "File", 6, 91, 1, 5},       {nullptr, "Fingerspell", 92, 190, 2, 0},
    {nullptr, "Quiz", 191, 300, 3, 1},    {nullptr, "Dictionary", 301, 425, 4, 2},
    {nullptr, "Options", 426, 540, 5, 3}, {nullptr, "Help", 541, 634, 0, 4},
};

// x bounds that split the bar into six title spans, both ends included.
extern const int16_t titleBounds[kMenuTitles + 1];

// Paints a title in its normal (selected 0) or selected look.
void drawTitle(const MenuItem& item, int selected);

// Paints all `count` titles of `items`, `selected` highlighted, with the
// mouse hidden, and returns 1; -1 (nothing drawn) when `selected` is not
// below `count`.
int16_t drawTitles(const MenuItem* items, int count, int selected);

}  // namespace fp
