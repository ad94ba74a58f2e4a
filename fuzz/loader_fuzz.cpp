// The data-file line loader and the word-list parser, on bytes in memory:
// one input holds the four data files, parted by lines "#FILE#" (hands.dct,
// mdict.dct, mdict.def, mdict.wds; missing parts are empty files). Every
// table entry must lie inside its pool, every stored line must end inside
// it, and every word must be terminated within its 15 bytes.
#include <cstring>
#include <string>
#include <string_view>

#include "data/tables.h"
#include "fuzz_support.h"

namespace {

bool inside(const fp::TextPool& pool, const char* p) {
  return pool.start != nullptr && p >= pool.start && p < pool.start + pool.capacity;
}

// Shape pools keep one terminator, after the last line stored.
void checkShapePool(const fp::TextPool& pool) {
  FUZZ_CHECK(pool.fill < pool.capacity && pool.start[pool.fill] == '\0');
}

template <int N>
void checkTable(const fp::LineTable<N>& table) {
  FUZZ_CHECK(table.count >= 0 && table.count <= N);
  for (int k = table.count; k < N; ++k) FUZZ_CHECK(k == 0 || table.line[k] == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[4];
  constexpr std::string_view marker = "#FILE#\n";
  size_t at = 0;
  for (std::string_view& part : parts) {
    if (at > input.size()) break;
    const size_t end = input.find(marker, at);
    part = input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? input.size() + 1 : end + marker.size();
  }

  const fp::DataFailure failure = fp::readDataFiles([&](fp::DataFile which, fp::TextFile& file) {
    const std::string_view part = parts[static_cast<int>(which)];
    file.openBytes(part.data(), part.size());
    return true;
  });
  FUZZ_CHECK(failure == fp::DataFailure::none);

  checkShapePool(fp::handPool);
  checkShapePool(fp::signPool1);
  checkShapePool(fp::signPool2);
  checkTable(fp::handLines);
  checkTable(fp::signLines);
  checkTable(fp::definitionLines);
  for (int k = 0; k < fp::handLines.count; ++k) {
    FUZZ_CHECK(inside(fp::handPool, fp::handLines.line[k]));
    FUZZ_CHECK(fp::poolOf(fp::handLines.line[k]) == &fp::handPool);
  }
  // Lines 0..84 in the first sign pool, the rest in the second.
  for (int i = 0; i < fp::signLines.count; ++i) {
    const fp::TextPool& pool = i < fp::kSignPool1Lines ? fp::signPool1 : fp::signPool2;
    FUZZ_CHECK(inside(pool, fp::signLines.line[i]));
    FUZZ_CHECK(fp::lineEnd(pool, fp::signLines.line[i]) < pool.start + pool.capacity);
  }
  // Descriptions are terminated strings inside their pool.
  const fp::TextPool& definitions = fp::definitionPool;
  for (int m = 0; m < fp::definitionLines.count; ++m) {
    const char* line = fp::definitionLines.line[m];
    FUZZ_CHECK(inside(definitions, line));
    const size_t room = static_cast<size_t>(definitions.start + definitions.capacity - line);
    FUZZ_CHECK(std::memchr(line, '\0', room) != nullptr);
  }
  FUZZ_CHECK(fp::wordCount >= 0 && fp::wordCount <= fp::kWordListCapacity);
  for (int i = 0; i < fp::kWordListCapacity; ++i) {
    const fp::WordEntry& entry = fp::wordList[i];
    FUZZ_CHECK(entry.text[fp::kWordTextMax] == '\0');
    if (i >= fp::wordCount) FUZZ_CHECK(entry.text[0] == '\0' && entry.signNumber == 0);
  }

  // The parser on the whole input as one line, whatever it holds.
  const std::string line(input);
  fp::WordEntry entry;
  std::memset(&entry, 0x5A, sizeof entry);
  fp::parseWordLine(line.c_str(), &entry);
  FUZZ_CHECK(entry.text[fp::kWordTextMax] == '\0');
  FUZZ_CHECK(std::strlen(entry.text) <= std::strlen(line.c_str()));

  fp::releaseDataFiles();
  return 0;
}
