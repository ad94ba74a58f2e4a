// The data-file loader and the word-list parser: one input holds the four
// data files, parted by lines "#FILE#" (hands.dct, mdict.dct, mdict.def,
// mdict.wds; missing parts are empty files). Everything loaded is then drawn,
// and every table entry must lie inside its pool.
#include <cstring>
#include <string>

#include "data/tables.h"
#include "fuzz_support.h"
#include "shared/settings.h"
#include "signs/shape.h"

namespace {

template <int N>
void checkTable(const fp::LineTable<N>& table) {
  FUZZ_CHECK(table.count >= 0 && table.count <= N);
  for (int k = 0; k < table.count; ++k) FUZZ_CHECK(fp::poolOf(table.line[k]) != nullptr);
  for (int k = table.count; k < N; ++k) FUZZ_CHECK(k == 0 || table.line[k] == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fpfuzz::enterScratchDir();
  fpfuzz::graphicsHost();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const char* names[] = {"hands.dct", "mdict.dct", "mdict.def", "mdict.wds"};
  const std::string marker = "#FILE#\n";
  size_t at = 0;
  for (const char* name : names) {
    size_t end = at > input.size() ? std::string::npos : input.find(marker, at);
    std::string part = at >= input.size() ? std::string() : input.substr(at, end - at);
    fpfuzz::writeFile(name, part);
    at = end == std::string::npos ? input.size() + 1 : end + marker.size();
  }

  try {
    fp::loadDataFiles();
  } catch (const kit::ProcessExit&) {
    FUZZ_CHECK(false);  // every file is there: nothing is fatal
  }
  checkTable(fp::handLines);
  checkTable(fp::signLines);
  checkTable(fp::definitionLines);
  FUZZ_CHECK(fp::wordCount >= 0 && fp::wordCount <= fp::kWordListCapacity);
  for (int i = 0; i < fp::wordCount; ++i) {
    FUZZ_CHECK(std::memchr(fp::wordList[i].text, '\0', sizeof fp::wordList[i].text) != nullptr);
  }

  fp::settings.handColor = 14;
  kit::setPage(0);
  kit::setWorld(fp::kDictionaryWorld.x1, fp::kDictionaryWorld.x2, fp::kDictionaryWorld.y1,
                fp::kDictionaryWorld.y2);
  for (int code = 0; code <= 130; ++code) fp::drawShape(static_cast<int16_t>(code), 0);
  for (int sign = -1; sign <= fp::signLines.kCapacity; ++sign) {
    fp::drawShape(static_cast<int16_t>(sign), 1);
  }

  // The parser on the raw bytes as one line.
  fp::WordEntry entry;
  fp::parseWordLine(input.c_str(), &entry);
  FUZZ_CHECK(std::memchr(entry.text, '\0', sizeof entry.text) != nullptr);

  fp::releaseDataFiles();
  return 0;
}
