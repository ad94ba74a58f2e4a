// The shape path parser and renderer on arbitrary pool contents: the input
// is a pool of exactly its own size, with no terminator of its own. Its
// lines are hand shapes, and a sign drawing starts anywhere in it, picked by
// its first byte. The first line, the last (which runs to the end of the
// pool), one line the second byte picks and the sign drawing are drawn in
// one of the program's world windows; reading past a line's end or the
// pool's is a finding.
#include <cstdlib>
#include <cstring>

#include "app/state.h"
#include "data/tables.h"
#include "fuzz_support.h"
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
  // A sign drawing starts anywhere.
  fp::signLines.line[0] = pool + (data[0] * 131u) % size;
  fp::signLines.count = 1;

  fp::settings.handColor = static_cast<int16_t>(data[0] * 7 - 300);
  const fp::WorldWindow windows[] = {fp::kFingerspellWorld, fp::kLetterQuizWorld,
                                     fp::kWordQuizWorld, fp::kDictionaryWorld};
  // Three inputs in four draw in a window four times as large: the path
  // reads the same, drawn in a quarter of the pixels, which speeds the
  // search; the others draw in the program's own, where lines leave the page.
  const fp::WorldWindow& w = windows[data[size - 1] % 4];
  const double scale = (data[size - 1] & 12) == 0 ? 1 : 4;
  kit::setPage(data[0] & 1);
  kit::setWorld(scale * w.x1, scale * w.x2, scale * w.y1, scale * w.y2);
  // Code 31 draws the space's shape (line 0); the pick may name a code with
  // no line, as do sign indexes -1 and 1.
  fp::drawShape(31, 0);
  fp::drawShape(static_cast<int16_t>(32 + count - 1), 0);
  if (size > 1) fp::drawShape(static_cast<int16_t>(data[1] % 140), 0);
  for (int k = -1; k <= 1; ++k) fp::drawShape(static_cast<int16_t>(k), 1);

  fp::handPool = fp::TextPool{};
  std::memset(&fp::handLines, 0, sizeof fp::handLines);
  std::memset(&fp::signLines, 0, sizeof fp::signLines);
  std::free(pool);
  return 0;
}
