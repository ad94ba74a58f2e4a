// The settings reader: any palvrd.ini is read, leaves a terminated path,
// and what is then written reads back to the same settings.
#include <cstdio>
#include <cstring>

#include "fuzz_support.h"
#include "shared/settings.h"

namespace {

// Field by field: the record has a padding byte in memory.
bool same(const fp::Settings& a, const fp::Settings& b) {
  return a.handColor == b.handColor && a.backColor == b.backColor && a.handSide == b.handSide &&
         a.delayMs == b.delayMs && a.errorBeep == b.errorBeep &&
         std::strcmp(a.textFile, b.textFile) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fpfuzz::enterScratchDir();
  fpfuzz::writeFile(fp::kSettingsFileName, data, size);
  std::memset(&fp::settings, 0x5A, sizeof fp::settings);
  FUZZ_CHECK(fp::loadSettings() == 1);
  FUZZ_CHECK(std::memchr(fp::settings.textFile, '\0', sizeof fp::settings.textFile) != nullptr);

  // The last whole record is in force; without one, the defaults.
  fp::Settings expected{};
  if (size >= fp::kSettingsRecordBytes) {
    const size_t last = (size / fp::kSettingsRecordBytes - 1) * fp::kSettingsRecordBytes;
    fp::decodeSettings(data + last, &expected);
  } else {
    const fp::Settings loaded = fp::settings;
    fp::defaultSettings();
    expected = fp::settings;
    fp::settings = loaded;
  }
  FUZZ_CHECK(same(expected, fp::settings));

  const fp::Settings before = fp::settings;
  FUZZ_CHECK(fp::saveSettings() == 1);
  std::memset(&fp::settings, 0, sizeof fp::settings);
  FUZZ_CHECK(fp::loadSettings() == 1);
  FUZZ_CHECK(same(before, fp::settings));
  return 0;
}
