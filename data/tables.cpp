#include "data/tables.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "data/textfile.h"
#include "exits/exits.h"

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

int loadDataFiles() {
  TextFile file;
  releaseDataFiles();  // a second load in one process replaces the first

  if (!allocatePool(&handPool, kHandPoolBytes)) {
    fatalExit("1.This program requires 384K of free memory.\n");
  }
  clearTable(&handLines);
  handLines.line[0] = handPool.start;
  if (!file.open("hands.dct")) fatalExit("File hands.dct is missing.\n");
  while (file.readLine(lineBuffer, sizeof lineBuffer)) {
    int k = handLines.count;
    if (k >= handLines.kCapacity) break;
    if (!appendShapeLine(&handPool, lineBuffer, std::strlen(lineBuffer), &handLines.line[k])) {
      break;
    }
    handLines.count = k + 1;
  }
  file.close();

  if (!allocatePool(&signPool1, kSignPoolBytes)) {
    fatalExit("2.This program requires 384K of free memory.\n");
  }
  if (!allocatePool(&signPool2, kSignPoolBytes)) {
    fatalExit("3.This program requires 384K of free memory.\n");
  }
  clearTable(&signLines);
  signLines.line[0] = signPool1.start;
  if (!file.open("mdict.dct")) fatalExit("File mdict.dct is missing.\n");
  // Two pools split by line number, not by the space left: an allocation
  // was a 16-bit quantity on the machines this was made for.
  while (file.readLine(lineBuffer, sizeof lineBuffer)) {
    int i = signLines.count;
    if (i >= signLines.kCapacity) break;
    TextPool* pool = i < kSignPool1Lines ? &signPool1 : &signPool2;
    if (!appendShapeLine(pool, lineBuffer, std::strlen(lineBuffer), &signLines.line[i])) break;
    signLines.count = i + 1;
  }
  file.close();

  if (!allocatePool(&definitionPool, kDefinitionPoolBytes)) {
    fatalExit("4.This program requires 384K of memory.\n");
  }
  clearTable(&definitionLines);
  definitionLines.line[0] = definitionPool.start;
  if (!file.open("mdict.def")) fatalExit("File mdict.def is missing.\n");
  while (file.readLine(lineBuffer, sizeof lineBuffer)) {
    int m = definitionLines.count;
    if (m >= definitionLines.kCapacity) break;
    if (!appendTextLine(&definitionPool, lineBuffer, std::strlen(lineBuffer),
                        &definitionLines.line[m])) {
      break;
    }
    definitionLines.count = m + 1;
  }
  file.close();

  if (!file.open("mdict.wds")) fatalExit("File mdict.wds is missing.\n");
  std::memset(wordList, 0, sizeof wordList);
  wordCount = 0;
  while (file.readLine(lineBuffer, sizeof lineBuffer)) {
    if (wordCount >= kWordListCapacity) break;
    parseWordLine(lineBuffer, &wordList[wordCount]);
    ++wordCount;
  }
  file.close();
  return 1;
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

void resetDataTables() {
  releaseDataFiles();
  std::memset(wordList, 0, sizeof wordList);
  wordCount = 0;
}

}  // namespace fp
