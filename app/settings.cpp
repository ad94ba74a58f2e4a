#include "app/settings.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kit/kit.h"

namespace fp {

namespace {

void put16(uint8_t* p, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  p[0] = static_cast<uint8_t>(u & 0xFF);
  p[1] = static_cast<uint8_t>(u >> 8);
}

int16_t get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

void encodeSettings(const Settings& s, uint8_t out[kSettingsRecordBytes]) {
  put16(out + 0, s.handColor);
  put16(out + 2, s.backColor);
  put16(out + 4, s.handSide);
  put16(out + 6, s.delayMs);
  put16(out + 8, s.errorBeep);
  std::memcpy(out + 10, s.textFile, sizeof s.textFile);
}

void decodeSettings(const uint8_t in[kSettingsRecordBytes], Settings* s) {
  s->handColor = get16(in + 0);
  s->backColor = get16(in + 2);
  s->handSide = get16(in + 4);
  s->delayMs = get16(in + 6);
  s->errorBeep = get16(in + 8);
  std::memcpy(s->textFile, in + 10, sizeof s->textFile);
  // A damaged record may hold a path with no terminator: it is read as its
  // first 64 characters.
  s->textFile[sizeof s->textFile - 1] = '\0';
}

void readSettings(std::FILE* stream) {
  uint8_t record[kSettingsRecordBytes];
  bool any = false;
  // With several records in the file the last whole one is in force.
  while (std::fread(record, 1, sizeof record, stream) == sizeof record) {
    decodeSettings(record, &settings);
    any = true;
  }
  // A file that holds no whole record is no settings at all: the defaults,
  // not a record of zeros (which would draw the hands invisible on black).
  if (!any) defaultSettings();
}

// Only the opening is the file's: the reading is readSettings, which runs
// the same on a stream of bytes in memory.
int loadSettings() {
  std::FILE* f = std::fopen(kit::findFile(kSettingsFileName).c_str(), "rb");
  if (f == nullptr) return 0;
  readSettings(f);
  std::fclose(f);
  return 1;
}

int saveSettings() {
  uint8_t record[kSettingsRecordBytes];
  encodeSettings(settings, record);
  // Written beside the old file and renamed over it, so a full disk or an
  // interrupted write never leaves a damaged or empty palvrd.ini behind.
  // A PALVRD.INI that was read in place of palvrd.ini is the one written.
  const std::string name = kit::findFile(kSettingsFileName);
  std::string temp = name + ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return 0;
  bool ok = std::fwrite(record, 1, sizeof record, f) == sizeof record;
  ok = (std::fflush(f) == 0) && ok;
  ok = (fsync(fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), name.c_str()) != 0) {
    std::remove(temp.c_str());
    return 0;
  }
  kit::makeFilesDurable();
  return 1;
}

void defaultSettings() {
  settings.backColor = 1;
  settings.handColor = 14;
  settings.handSide = 1;
  settings.delayMs = 1000;
  settings.errorBeep = 1;
  std::memcpy(settings.textFile, "PALVRD.TXT", sizeof "PALVRD.TXT");
}

}  // namespace fp
