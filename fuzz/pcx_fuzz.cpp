// The PCX decoder behind showPcx, on bytes in memory: any picture shows as
// far as it is whole or fails with 2, and the page keeps 16-colour pixels only.
#include "fuzz_support.h"
#include "kit/host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fpfuzz::graphicsHost();
  kit::setPage(1);
  const int result = kit::showPcxBytes(data, size, size > 0 ? data[0] & 1 : 0);
  FUZZ_CHECK(result == 0 || result == 2);
  const uint8_t* page = kit::pagePixels(1);
  for (int i = 0; i < kit::kPageWidth * kit::kPageHeight; i += 251) FUZZ_CHECK(page[i] < 16);
  kit::setPage(0);
  return 0;
}
