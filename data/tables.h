// The sign material in memory: the four data files' lines packed into text
// pools, the tables of pointers to each line, and the word list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/limits.h"

namespace fp {

// One heap buffer of fixed size into which a file's lines are copied end to
// end. `start` is what is released; `fill` is where the next line goes.
struct TextPool {
  char* start;
  size_t capacity;
  size_t fill;
};

// Entry k points at the first character of line k inside a pool; entries
// from `count` on were not loaded and are null.
template <int N>
struct LineTable {
  static constexpr int kCapacity = N;
  const char* line[N];
  int count;
};

struct WordEntry {
  char text[kWordTextMax + 1];  // the word, terminated, at most 14 characters
  int16_t signNumber;           // the word's sign, counted from 1
};

extern TextPool handPool;
extern TextPool signPool1;
extern TextPool signPool2;
extern TextPool definitionPool;
extern LineTable<kHandLineCapacity> handLines;    // hand shape of character code 32 + k
extern LineTable<kSignCapacity> signLines;        // drawing of sign number k + 1
extern LineTable<kSignCapacity> definitionLines;  // description of sign number k + 1
extern WordEntry wordList[kWordListCapacity];
extern int16_t wordCount;

// Reads hands.dct, mdict.dct, mdict.def and mdict.wds into the pools and
// tables. Ends the program through fatalExit when a file is missing or a
// pool cannot be allocated. Lines beyond a table's capacity, or that no
// longer fit their pool, are not stored. Returns 1.
int loadDataFiles();

// Releases every pool that is allocated and empties the tables.
void releaseDataFiles();

// releaseDataFiles, and the word list emptied: the tables of a fresh process.
void resetDataTables();

// Fills one word-list entry from a line of mdict.wds.
void parseWordLine(const char* line, WordEntry* entry);

// The end of the line that starts at `p` inside `pool`: its newline or the
// pool's terminator, never beyond the pool.
const char* lineEnd(const TextPool& pool, const char* p);

// The pool that holds `p`, or null.
const TextPool* poolOf(const char* p);

}  // namespace fp
