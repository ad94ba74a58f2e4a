// The settings file palvrd.ini: one 75-byte record, five 16-bit little-endian
// integers and the 65-byte text-file path, with no header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/state.h"

namespace fp {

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
