// The shape path renderer on arbitrary pool contents: the input is a pool of
// exactly its own size, with no terminator of its own; its lines (and a few
// starts picked by its first bytes) become hand shapes and sign drawings,
// drawn in each of the program's world windows.
#include <cstdlib>
#include <cstring>

#include "data/tables.h"
#include "fuzz_support.h"
#include "shared/settings.h"
#include "signs/shape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fpfuzz::graphicsHost();
  if (size == 0) return 0;
  char* pool = static_cast<char*>(std::malloc(size));
  std::memcpy(pool, data, size);

  fp::handPool = fp::TextPool{pool, size, size};
  fp::signPool1 = fp::TextPool{};
  fp::signPool2 = fp::TextPool{};
  fp::definitionPool = fp::TextPool{};
  std::memset(&fp::handLines, 0, sizeof fp::handLines);
  std::memset(&fp::signLines, 0, sizeof fp::signLines);
  // Line starts as the loader makes them: each after the previous newline.
  int count = 0;
  fp::handLines.line[count++] = pool;
  for (size_t i = 0; i + 1 < size && count < fp::handLines.kCapacity; ++i) {
    if (pool[i] == '\n') fp::handLines.line[count++] = pool + i + 1;
  }
  fp::handLines.count = count;
  // Sign drawings start anywhere.
  for (int k = 0; k < 8; ++k) fp::signLines.line[k] = pool + (data[k % size] * 131u + k) % size;
  fp::signLines.count = 8;

  fp::settings.handColor = static_cast<int16_t>(data[0] * 7 - 300);
  const fp::WorldWindow windows[] = {fp::kFingerspellWorld, fp::kLetterQuizWorld,
                                     fp::kWordQuizWorld, fp::kDictionaryWorld};
  const fp::WorldWindow& w = windows[data[size - 1] % 4];
  kit::setPage(data[0] & 1);
  kit::setWorld(w.x1, w.x2, w.y1, w.y2);
  for (int code = 31; code <= 129; ++code) fp::drawShape(static_cast<int16_t>(code), 0);
  for (int k = -1; k <= 8; ++k) fp::drawShape(static_cast<int16_t>(k), 1);

  fp::handPool = fp::TextPool{};
  std::memset(&fp::handLines, 0, sizeof fp::handLines);
  std::memset(&fp::signLines, 0, sizeof fp::signLines);
  std::free(pool);
  return 0;
}
