// The program's fixed capacities and the world windows its drawings are made
// for. The program, the generators of the delivered files, the tests and the
// fuzzers all take these figures from here, so that a drawing or a word list
// that a tool accepts is one the program can hold and show.
#pragma once

#include <cstddef>

namespace fp {

// ---- Tables and pools -------------------------------------------------------

constexpr int kHandLineCapacity = 100;  // hand shapes of character codes 32..131
constexpr int kSignCapacity = 176;      // sign drawings and their descriptions
constexpr int kWordListCapacity = 280;  // words of mdict.wds
constexpr int kWordTextMax = 14;        // characters of one word

constexpr size_t kHandPoolBytes = 33400;
constexpr size_t kSignPoolBytes = 64000;  // each of the two sign pools
constexpr size_t kDefinitionPoolBytes = 15000;
constexpr int kSignPool1Lines = 85;  // mdict.dct lines 0..84 go to the first pool

// The longest line a data file is read in, its line end included.
constexpr int kLineBufferBytes = 2000;

// The dictionary writes a description in rows of this many characters.
constexpr int kDescriptionRowChars = 78;

// ---- World windows ----------------------------------------------------------

// A world window as kit::setWorld takes it: x1..x2 left to right, y1..y2
// bottom to top.
struct WorldWindow {
  int x1, x2, y1, y2;
};

constexpr WorldWindow kFingerspellWorld{-30, 70, -15, 60};
constexpr WorldWindow kLetterQuizWorld{-35, 65, -15, 60};
constexpr WorldWindow kWordQuizWorld{-45, 70, -10, 70};
constexpr WorldWindow kDictionaryWorld{-45, 70, -15, 65};

// Every point of a sign drawing lies in this box: inside the work area in
// both windows that draw signs, clear of the dictionary's list and text.
constexpr WorldWindow kSignDrawingBounds{-9, 69, 4, 52};

}  // namespace fp
