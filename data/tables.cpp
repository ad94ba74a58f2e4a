#include "data/tables.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "data/textfile.h"

namespace fp {

TextPool handPool;
TextPool signPool1;
TextPool signPool2;
TextPool definitionPool;
LineTable<kHandLineCapacity> handLines;
LineTable<kSignCapacity> signLines;
LineTable<kSignCapacity> definitionLines;
WordEntry wordList[kWordListCapacity];
int16_t wordCount;

namespace {

bool allocatePool(TextPool* pool, size_t capacity) {
  pool->start = static_cast<char*>(std::malloc(capacity));
  if (pool->start == nullptr) return false;
  pool->capacity = capacity;
  pool->fill = 0;
  pool->start[0] = '\0';
  return true;
}

void releasePool(TextPool* pool) {
  std::free(pool->start);
  *pool = TextPool{};
}

template <int N>
void clearTable(LineTable<N>* table) {
  std::memset(table->line, 0, sizeof table->line);
  table->count = 0;
}

// Appends a shape line with its newline. The next line begins on the byte
// that holds this one's terminator, so the pool keeps one terminator at its
// end. False when the line no longer fits (terminator counted).
bool appendShapeLine(TextPool* pool, const char* line, size_t length, const char** entry) {
  if (pool->fill + length + 1 > pool->capacity) return false;
  std::memcpy(pool->start + pool->fill, line, length + 1);
  *entry = pool->start + pool->fill;
  pool->fill += length;
  return true;
}

// Appends a description as a terminated string of its own.
bool appendTextLine(TextPool* pool, const char* line, size_t length, const char** entry) {
  if (pool->fill + length + 1 > pool->capacity) return false;
  std::memcpy(pool->start + pool->fill, line, length + 1);
  *entry = pool->start + pool->fill;
  pool->fill += length + 1;
  return true;
}

// Reads a decimal integer as atoi does (white space, a sign, digits), kept
// in 16 bits as the word list stores it.
int16_t readNumber16(const char* p) {
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint16_t value = 0;
  while (*p >= '0' && *p <= '9') value = static_cast<uint16_t>(value * 10u + (*p++ - '0'));
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

char lineBuffer[kLineBufferBytes];

// Stores line k of a data file, of `length` characters, in its table; false
// when it no longer fits, which ends the file's reading.
using StoreLine = bool (*)(int k, const char* line, size_t length);

bool storeHand(int k, const char* line, size_t length) {
  if (!appendShapeLine(&handPool, line, length, &handLines.line[k])) return false;
  handLines.count = k + 1;
  return true;
}

// Two pools split by line number, not by the space left: an allocation was
// a 16-bit quantity on the machines this was made for.
bool storeSign(int i, const char* line, size_t length) {
  TextPool* pool = i < kSignPool1Lines ? &signPool1 : &signPool2;
  if (!appendShapeLine(pool, line, length, &signLines.line[i])) return false;
  signLines.count = i + 1;
  return true;
}

bool storeDefinition(int m, const char* line, size_t length) {
  if (!appendTextLine(&definitionPool, line, length, &definitionLines.line[m])) return false;
  definitionLines.count = m + 1;
  return true;
}

// Every line read is a word, whatever it holds.
bool storeWord(int r, const char* line, size_t) {
  parseWordLine(line, &wordList[r]);
  wordCount = static_cast<int16_t>(r + 1);
  return true;
}

// A pool made an empty text, with its table's entry 0 pointing at its start.
template <int N>
bool startTable(TextPool* pool, size_t capacity, LineTable<N>* table) {
  clearTable(table);
  if (!allocatePool(pool, capacity)) return false;
  table->line[0] = pool->start;
  return true;
}

// Empties the tables of one file and allocates their pools, in the order of
// the memory messages.
DataFailure startTables(DataFile file) {
  switch (file) {
    case DataFile::hands:
      if (!startTable(&handPool, kHandPoolBytes, &handLines)) return DataFailure::handPool;
      break;
    case DataFile::signs:
      if (!startTable(&signPool1, kSignPoolBytes, &signLines)) return DataFailure::signPool1;
      if (!allocatePool(&signPool2, kSignPoolBytes)) return DataFailure::signPool2;
      break;
    case DataFile::definitions:
      if (!startTable(&definitionPool, kDefinitionPoolBytes, &definitionLines)) {
        return DataFailure::definitionPool;
      }
      break;
    case DataFile::words:
      std::memset(wordList, 0, sizeof wordList);
      wordCount = 0;
      break;
  }
  return DataFailure::none;
}

struct Loading {
  DataFile file;
  DataFailure missing;  // when the file cannot be opened
  int capacity;         // lines stored at most
  StoreLine store;
};

constexpr Loading kLoadings[] = {
    {DataFile::hands, DataFailure::handsFile, kHandLineCapacity, storeHand},
    {DataFile::signs, DataFailure::signsFile, kSignCapacity, storeSign},
    {DataFile::definitions, DataFailure::definitionsFile, kSignCapacity, storeDefinition},
    {DataFile::words, DataFailure::wordsFile, kWordListCapacity, storeWord},
};

// The one line loop of every data file: each line goes to `store` until the
// file ends, `capacity` lines are stored, or one no longer fits.
void readLines(TextFile& file, int capacity, StoreLine store) {
  for (int k = 0; k < capacity && file.readLine(lineBuffer, sizeof lineBuffer); ++k) {
    if (!store(k, lineBuffer, std::strlen(lineBuffer))) break;
  }
}

}  // namespace

void parseWordLine(const char* line, WordEntry* entry) {
  *entry = WordEntry{};
  // Split at commas as the standard tokeniser does: leading commas are
  // skipped, a field runs to the next comma or the end of the line.
  const char* p = line;
  while (*p == ',') ++p;
  if (*p == '\0') return;
  const char* fieldEnd = p;
  while (*fieldEnd != '\0' && *fieldEnd != ',') ++fieldEnd;
  // The quotes are dropped by position: first and last character. A field
  // shorter than two characters gives an empty word, still one entry.
  size_t length = static_cast<size_t>(fieldEnd - p);
  if (length >= 2) {
    size_t copy = length - 2;
    if (copy > kWordTextMax) copy = kWordTextMax;
    std::memcpy(entry->text, p + 1, copy);
  }
  if (*fieldEnd == '\0') return;
  p = fieldEnd + 1;
  while (*p == ',') ++p;
  if (*p == '\0') return;
  entry->signNumber = readNumber16(p);
}

const char* lineEnd(const TextPool& pool, const char* p) {
  const char* end = pool.start + pool.capacity;
  while (p < end && *p != '\n' && *p != '\0') ++p;
  return p;
}

const TextPool* poolOf(const char* p) {
  for (const TextPool* pool : {&handPool, &signPool1, &signPool2, &definitionPool}) {
    if (pool->start != nullptr && p >= pool->start && p < pool->start + pool->capacity) {
      return pool;
    }
  }
  return nullptr;
}

const char* dataFileName(DataFile file) {
  switch (file) {
    case DataFile::hands:
      return "hands.dct";
    case DataFile::signs:
      return "mdict.dct";
    case DataFile::definitions:
      return "mdict.def";
    case DataFile::words:
      break;
  }
  return "mdict.wds";
}

DataFailure readDataFiles(const DataOpener& open) {
  releaseDataFiles();  // a second load in one process replaces the first
  TextFile file;
  for (const Loading& loading : kLoadings) {
    const DataFailure failure = startTables(loading.file);
    if (failure != DataFailure::none) return failure;
    if (!open(loading.file, file)) return loading.missing;
    readLines(file, loading.capacity, loading.store);
    file.close();
  }
  return DataFailure::none;
}

DataFailure readDataFiles() {
  return readDataFiles(
      [](DataFile which, TextFile& file) { return file.open(dataFileName(which)); });
}

void releaseDataFiles() {
  releasePool(&handPool);
  releasePool(&signPool1);
  releasePool(&signPool2);
  releasePool(&definitionPool);
  clearTable(&handLines);
  clearTable(&signLines);
  clearTable(&definitionLines);
}

}  // namespace fp
