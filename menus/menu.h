// The menu bar, its six pull-down menus and the program's main loop.
#pragma once

#include <cstdint>

#include "screen/titles.h"

namespace fp {

// The bar's titles (kMenuBarTitles), each with its pull-down's opener.
extern const MenuItem menuBarTable[kMenuTitles];

extern const MenuItem fileMenu[5];
extern const MenuItem fingerspellMenu[2];
extern const MenuItem quizMenu[2];
extern const MenuItem dictionaryMenu[1];
extern const MenuItem optionsMenu[6];
extern const MenuItem helpMenu[2];

// count < 0: paints all |count| titles with `selected` highlighted, returns
// 1. count > 0: the main loop, which never returns. -1 (nothing drawn) when
// `selected` is not below |count|.
int16_t runMenuBar(const MenuItem* items, int16_t count, int16_t selected);

// Runs one pull-down until the user leaves it; returns the navigation code:
// barIndex (an entry ran), 27 (ESC), 75 or 77 (Left, Right), 0..5 (a click
// on another title) or -1 (a key the pull-down does not handle).
int16_t runPullDown(const MenuItem* menu, int16_t barIndex, int16_t count);

// Observation point for the robustness tests: called at the top of every pass
// of a pull-down's input loop, where the pull-down has control and the hidden
// page holds the empty screen. Null (nothing called) in the program.
extern void (*pullDownPassHook)();

int16_t openFileMenu();
int16_t openFingerspellMenu();
int16_t openQuizMenu();
int16_t openDictionaryMenu();
int16_t openOptionsMenu();
int16_t openHelpMenu();

}  // namespace fp
