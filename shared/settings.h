// The settings file palvrd.ini: one 75-byte record, five 16-bit little-endian
// integers and the 65-byte text-file path, with no header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace fp {

// The user's choices, persisted as one 75-byte record in palvrd.ini.
struct Settings {
  int16_t handColor;  // 14 yellow or 15 white
  int16_t backColor;  // 1 blue or 0 black
  int16_t handSide;   // 1 right hand, anything else left
  int16_t delayMs;    // pause between fingerspelled characters and after quiz answers
  int16_t errorBeep;  // 1 beep on a wrong quiz answer, 2 silent
  char textFile[65];  // text file to fingerspell, terminated, at most 64 characters
};

extern Settings settings;

constexpr size_t kSettingsRecordBytes = 75;
constexpr const char* kSettingsFileName = "palvrd.ini";

// Reads palvrd.ini, found whatever its case (kit::findFile), so that a
// PALVRD.INI copied from a DOS machine is read; the last whole record
// in it is in force. Returns 0 when the file cannot be opened, else 1. A file
// without one whole record leaves the settings at their defaults.
int loadSettings();

// What loadSettings reads, from a stream open for reading (a file, or bytes
// in memory): the last whole record is in force; a stream without one whole
// record leaves the settings at their defaults. The stream stays open.
void readSettings(std::FILE* stream);

// Writes the record to palvrd.ini, under the name loadSettings reads: a
// PALVRD.INI there is replaced, not joined by a second file. Returns 0 when
// that failed; an earlier palvrd.ini is then left as it was.
int saveSettings();

// Sets every field to its default.
void defaultSettings();

// The record's bytes, and back. decode guarantees a terminated textFile.
void encodeSettings(const Settings& s, uint8_t out[kSettingsRecordBytes]);
void decodeSettings(const uint8_t in[kSettingsRecordBytes], Settings* s);

}  // namespace fp
