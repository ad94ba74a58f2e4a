/*
 * Checks how fp::settings becomes the bytes of palvrd.ini and comes back, including damaged files
 * and saves that fail. The record helper encodes chosen values, and its bytes serve both as files
 * to load and as the expected result of a save. Load and save take no path and work on the global
 * fp::settings, so a test makes its ScratchDir first and sets the global itself instead of relying
 * on what an earlier test left.
 */
#include "shared/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "program_support.h"
#include "shared/settings.h"

namespace {

using fptest::ScratchDir;

std::string record(int16_t hand, int16_t back, int16_t side, int16_t delay, int16_t beep,
                   const char* path) {
  fp::Settings s{};
  s.handColor = hand;
  s.backColor = back;
  s.handSide = side;
  s.delayMs = delay;
  s.errorBeep = beep;
  // Copying one byte less than the field leaves its last byte as s{} set it, and strncpy pads a
  // short path with zeros, so equal arguments give equal bytes.
  std::strncpy(s.textFile, path, sizeof s.textFile - 1);
  uint8_t bytes[fp::kSettingsRecordBytes];
  fp::encodeSettings(s, bytes);
  // The length is passed because the record holds zero bytes, at which a plain C string would end.
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

TEST(SettingsFile, RecordLayoutIsLittleEndianWithPathAtTen) {
  std::string r = record(15, 0, 2, 15000, 2, "MY.TXT");
  ASSERT_EQ(r.size(), 75u);
  // Five 16-bit fields fill bytes 0 to 9, low byte first: 15000 is 0x3A98, stored as 0x98, 0x3A.
  // The path has the other 65 of the 75 bytes.
  const unsigned char expected[10] = {15, 0, 0, 0, 2, 0, 0x98, 0x3A, 2, 0};
  EXPECT_EQ(0, std::memcmp(r.data(), expected, 10));
  EXPECT_STREQ(r.data() + 10, "MY.TXT");
}

TEST(SettingsFile, DefaultsWrittenOnFirstSave) {
  ScratchDir dir;
  fp::settings = fp::Settings{};
  // With no file present the load reports 0, whereas an existing file gives 1 even when it holds
  // no whole record.
  EXPECT_EQ(fp::loadSettings(), 0);
  fp::defaultSettings();
  EXPECT_EQ(fp::saveSettings(), 1);
  EXPECT_EQ(dir.read("palvrd.ini"), record(14, 1, 1, 1000, 1, "PALVRD.TXT"));
  EXPECT_FALSE(dir.exists("palvrd.ini.new"));
}

struct LoadCase {
  const char* name;
  std::string bytes;
  int16_t handColor, backColor, delayMs;
  const char* textFile;
};

class SettingsLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoad, TakesTheLastWholeRecordOrTheDefaults) {
  const LoadCase& c = GetParam();
  ScratchDir dir;
  dir.write("palvrd.ini", c.bytes);
  // Clears what an earlier case loaded, so that stale values cannot satisfy the checks below.
  fp::settings = fp::Settings{};
  EXPECT_EQ(fp::loadSettings(), 1);
  EXPECT_EQ(fp::settings.handColor, c.handColor);
  EXPECT_EQ(fp::settings.backColor, c.backColor);
  EXPECT_EQ(fp::settings.delayMs, c.delayMs);
  EXPECT_STREQ(fp::settings.textFile, c.textFile);
}

// Fills all 65 path bytes, leaving no terminator in the record; the loader has to end the string
// itself.
std::string unterminated() {
  std::string r = record(15, 0, 1, 500, 1, "");
  for (size_t i = 10; i < 75; ++i) r[i] = 'Q';
  return r;
}

// Only whole 75-byte records count: 105 bytes still yield the first record, while 74 bytes yield
// none and so the defaults.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoad,
    testing::Values(LoadCase{"one", record(15, 0, 2, 250, 2, "A.TXT"), 15, 0, 250, "A.TXT"},
                    LoadCase{"two",
                             record(15, 0, 2, 250, 2, "A.TXT") + record(14, 1, 1, 40, 1, "B.TXT"),
                             14, 1, 40, "B.TXT"},
                    // A partial record after a whole one does not spoil the whole one.
                    LoadCase{"oneAndAHalf",
                             record(15, 0, 2, 250, 2, "A.TXT") + std::string(30, '\xff'), 15, 0,
                             250, "A.TXT"},
                    LoadCase{"empty", "", 14, 1, 1000, "PALVRD.TXT"},
                    LoadCase{"tenBytes", std::string(10, '\x07'), 14, 1, 1000, "PALVRD.TXT"},
                    LoadCase{"74Bytes", record(15, 0, 2, 250, 2, "A.TXT").substr(0, 74), 14, 1,
                             1000, "PALVRD.TXT"},
                    LoadCase{"noTerminator", unterminated(), 15, 0, 500,
                             "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ"}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST(SettingsFile, FailedSaveLeavesTheEarlierFileWhole) {
  ScratchDir dir;
  std::string earlier = record(15, 0, 2, 250, 2, "KEEP.TXT");
  dir.write("palvrd.ini", earlier);
  // The temporary file's name is taken by a folder: nothing can be written.
  std::filesystem::create_directory(dir.path() / "palvrd.ini.new");
  // The defaults differ from the earlier record, so a save that touched the file would show in the
  // comparison.
  fp::defaultSettings();
  EXPECT_EQ(fp::saveSettings(), 0);
  EXPECT_EQ(dir.read("palvrd.ini"), earlier);
}

TEST(SettingsFile, UnwritableFolderLeavesTheEarlierFileWhole) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ScratchDir dir;
  std::string earlier = record(15, 0, 2, 250, 2, "KEEP.TXT");
  dir.write("palvrd.ini", earlier);
  // Mode 0500 still allows listing and reading but no new entry in the folder.
  chmod(dir.path().c_str(), 0500);
  fp::defaultSettings();
  EXPECT_EQ(fp::saveSettings(), 0);
  // Write permission returns before the folder goes out of use, since its entries cannot be
  // deleted without it. The check above is an EXPECT, so this runs even when it fails.
  chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(dir.read("palvrd.ini"), earlier);
}

}  // namespace
