// The help document reader, on bytes in memory: at most 250 lines of at most
// 78 characters are kept, each a terminated text with its one line end.
#include <cstring>

#include "data/textfile.h"
#include "fuzz_support.h"
#include "info/viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fp::TextFile file;
  file.openBytes(reinterpret_cast<const char*>(data), size);
  fp::readDocument(file);
  FUZZ_CHECK(fp::docLineCount() >= 0 && fp::docLineCount() <= fp::kDocSlots);
  for (int i = 0; i < fp::docLineCount(); ++i) {
    const char* line = fp::docLine(i);
    const size_t n = strnlen(line, fp::kDocSlotBytes);
    FUZZ_CHECK(n >= 1 && n <= fp::kDocSlotBytes - 1 && line[n - 1] == '\n');
    FUZZ_CHECK(std::memchr(line, '\n', n - 1) == nullptr);
  }
  fp::releaseDocument();
  return 0;
}
