// The settings record reader, on bytes in memory: any palvrd.ini is read,
// leaves a terminated path and the last whole record in force (the defaults
// without one), and the record written of those settings reads back the same.
#include <cstdio>
#include <cstring>

#include "app/settings.h"
#include "app/state.h"
#include "fuzz_support.h"

namespace {

// Field by field: the record has a padding byte in memory.
bool same(const fp::Settings& a, const fp::Settings& b) {
  return a.handColor == b.handColor && a.backColor == b.backColor && a.handSide == b.handSide &&
         a.delayMs == b.delayMs && a.errorBeep == b.errorBeep &&
         std::strcmp(a.textFile, b.textFile) == 0;
}

// readSettings of `size` bytes through a stream in memory.
void readBytes(const uint8_t* data, size_t size) {
  // A stream in memory needs at least one byte of buffer; an empty file is
  // a one-byte buffer of which nothing is readable.
  static uint8_t none[1];
  std::FILE* stream =
      size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : fmemopen(none, 1, "rb");
  FUZZ_CHECK(stream != nullptr);
  if (size == 0) std::fgetc(stream);
  fp::readSettings(stream);
  std::fclose(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::memset(&fp::settings, 0x5A, sizeof fp::settings);
  readBytes(data, size);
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

  // What saveSettings writes of them reads back the same.
  const fp::Settings before = fp::settings;
  uint8_t record[fp::kSettingsRecordBytes];
  fp::encodeSettings(fp::settings, record);
  std::memset(&fp::settings, 0, sizeof fp::settings);
  readBytes(record, sizeof record);
  FUZZ_CHECK(same(before, fp::settings));
  return 0;
}
