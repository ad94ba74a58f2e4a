#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "program_support.h"

namespace {

using fptest::runProgram;
using fptest::ScratchDir;
using fptest::stageProgram;

struct FatalCase {
  const char* name;
  const char* removed;  // file taken away before the start
  bool ega;
  const char* message;
};

class FatalStart : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalStart, PrintsItsMessageAndLeavesTheSettingsAlone) {
  const FatalCase& c = GetParam();
  ScratchDir dir;
  stageProgram(dir);
  const std::string earlier(75, '\x01');
  dir.write("palvrd.ini", earlier);
  if (*c.removed) std::filesystem::remove(dir.path() / c.removed);
  replay::ReplayOptions options;
  options.ega = c.ega;
  auto result = runProgram(dir, "wait 100\nkey Esc\nkey y\n", options);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.stdoutText, std::string("\n") + c.message);
  EXPECT_EQ(dir.read("palvrd.ini"), earlier);
}

INSTANTIATE_TEST_SUITE_P(
    Missing, FatalStart,
    testing::Values(FatalCase{"noEga", "", false, "This program requires EGA/VGA graphics.\n"},
                    FatalCase{"font", "font14.pcx", true, "File missing: Font14.pcx.\n"},
                    FatalCase{"hands", "hands.dct", true, "File hands.dct is missing.\n"},
                    FatalCase{"signs", "mdict.dct", true, "File mdict.dct is missing.\n"},
                    FatalCase{"definitions", "mdict.def", true, "File mdict.def is missing.\n"},
                    FatalCase{"words", "mdict.wds", true, "File mdict.wds is missing.\n"}),
    [](const testing::TestParamInfo<FatalCase>& info) { return info.param.name; });

TEST(StartUp, ComesUpWithTheFilePullDownOpen) {
  ScratchDir dir;
  stageProgram(dir);
  // Loading has no idle point: at the first one the main screen is up, and
  // the one copy has replaced the loading message.
  auto result = runProgram(dir,
                           "expect-pixel 320 10 1\n"
                           "expect-pixel 7 23 0\n"     // File selected
                           "expect-pixel 100 23 15\n"  // Fingerspell normal
                           "wait 100\n"
                           "expect-pixel 6 60 0\n"  // the File pull-down's outline
                           "key Esc\nkey y\nwait 300\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.stdoutText, "");
}

TEST(StartUp, FirstRunWritesTheDefaultSettingsAtExit) {
  ScratchDir dir;
  stageProgram(dir);
  auto result = runProgram(dir, "wait 100\nkey Esc\nkey y\nwait 300\n");
  ASSERT_TRUE(result.exited);
  const std::string ini = dir.read("palvrd.ini");
  ASSERT_EQ(ini.size(), 75u);
  const unsigned char head[10] = {14, 0, 1, 0, 1, 0, 0xE8, 0x03, 1, 0};
  EXPECT_EQ(0, std::memcmp(ini.data(), head, 10));
  EXPECT_STREQ(ini.data() + 10, "PALVRD.TXT");
}

// Data files are trusted, not checked: damaged ones are loaded as far as
// the tables and pools hold them, and the program runs on them until the
// user leaves it the orderly way.
TEST(StartUp, DamagedDataFilesLoadWithoutOverrunAndTheProgramRuns) {
  ScratchDir dir;
  stageProgram(dir);
  std::string binary;
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 131) & 0xFF);
  dir.write("hands.dct", binary);
  dir.write("mdict.dct", std::string(5000, 'M') + "\n" + binary);
  dir.write("mdict.def", binary);
  dir.write("mdict.wds", binary);
  auto result = runProgram(dir,
                           "wait 100\nkey Right\nwait 100\n"
                           "expect-pixel 100 23 0\n"  // Fingerspell selected
                           "key Esc\nkey y\nwait 300\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.stdoutText, "");       // no fatal message
  EXPECT_TRUE(dir.exists("palvrd.ini"));  // written by the orderly exit alone
}

}  // namespace
