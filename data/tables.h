// The sign material in memory: the four data files' lines packed into text
// pools, the tables of pointers to each line, and the word list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "data/limits.h"
#include "data/textfile.h"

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

// The four data files, in the order they are read.
enum class DataFile { hands, signs, definitions, words };

// The file's name in the current folder: hands.dct, mdict.dct, mdict.def or
// mdict.wds.
const char* dataFileName(DataFile file);

// What stopped a load: the pool that could not be allocated or the file that
// could not be opened, the first in the order of loading.
enum class DataFailure {
  none,
  handPool,
  handsFile,
  signPool1,
  signPool2,
  signsFile,
  definitionPool,
  definitionsFile,
  wordsFile,
};

// Opens one data file in `reader`; false when it cannot be opened.
using DataOpener = std::function<bool(DataFile file, TextFile& reader)>;

// Reads the four data files, each opened through `open`, into the pools and
// tables; what an earlier load held is released first. Lines beyond a
// table's capacity, or that no longer fit their pool, are not stored. Stops
// at the first failure and reports it; what was read before it stays (and
// is released by releaseDataFiles).
DataFailure readDataFiles(const DataOpener& open);

// readDataFiles of the files in the current folder, opened by name.
DataFailure readDataFiles();

// Releases every pool that is allocated and empties the tables.
void releaseDataFiles();

// Fills one word-list entry from a line of mdict.wds.
void parseWordLine(const char* line, WordEntry* entry);

// The end of the line that starts at `p` inside `pool`: its newline or the
// pool's terminator, never beyond the pool.
const char* lineEnd(const TextPool& pool, const char* p);

// The pool that holds `p`, or null.
const TextPool* poolOf(const char* p);

}  // namespace fp
