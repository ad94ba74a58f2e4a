// Hostile files: each file the program reads, damaged in the ways files get
// damaged, under a tour that makes every reader read it. Each case runs to
// the orderly exit (or ends with its fatal message); ASan and UBSan see that
// nothing is read or written outside a buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "info/viewer.h"
#include "program_support.h"
#include "shared/settings.h"

namespace {

using fptest::runProgram;
using fptest::ScratchDir;

// From the File pull-down through every entry that reads a file: the order
// form, fingerspelling (letters and the text file), both quizzes, the
// dictionary, the delay dialog (2 s typed in) and the help document; then
// the exit.
const char* const kTour =
    "wait 100\n"
    "key Down\nkey Down\nkey Down\nkey Enter\nwait 3000\n"        // Print Order Form
    "key Right\nkey Enter\ntype aZ9q.\nkey Esc\n"                 // Fingerspell > Letters
    "key Down\nkey Enter\nwait 3000\nkey Esc\nwait 200\nkey n\n"  // > Textfile, then Esc: exit? no
    // The quizzes end on Esc and n: n closes the results, or answers the exit
    // prompt where a quiz could not start and its box took the first key.
    "key Right\nkey Enter\nkey a\nwait 1500\nkey b\nwait 1500\nkey Esc\nwait 200\nkey n\n"
    "key Down\nkey Enter\nkey 1\nwait 1500\nkey 2\nwait 1500\nkey Esc\nwait 200\nkey n\n"
    "key Right\nkey Enter\nkey Down\nkey Down\nkey End\nkey PgUp\nkey PgDn\nkey Esc\n"
    // Options > Delay: 2 seconds typed in, since a stored delay out of range
    // lets the dialog close only on a value in range.
    "key Right\nkey Down\nkey Down\nkey Enter\nkey Backspace 4\ntype 2\nkey Enter\n"
    "key Right\nkey Enter\nkey End\nkey PgUp\nkey Up\nkey Esc\n"  // Help > Help
    "key Esc\nkey y\nwait 300\n";

// Runs the tour in `dir` and checks that it ends the orderly way, with
// nothing on standard output.
replay::ReplayResult runTour(const ScratchDir& dir) {
  replay::ReplayOptions options;
  options.stallIdleLimit = 100000;
  auto result = runProgram(dir, kTour, options);
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.stdoutText, "");
  return result;
}

void stageDelivered(const ScratchDir& dir) {
  for (const char* name : {"font14.pcx", "hands.dct", "mdict.dct", "mdict.def", "mdict.wds",
                           "palvrd.doc", "order.frm", "PALVRD.TXT"}) {
    dir.copyAsset(name);
  }
}

std::string record(int hand, int back, int side, int delay, int beep, const std::string& path) {
  fp::Settings s{static_cast<int16_t>(hand), static_cast<int16_t>(back),
                 static_cast<int16_t>(side), static_cast<int16_t>(delay),
                 static_cast<int16_t>(beep), {}};
  std::memcpy(s.textFile, path.data(), std::min(path.size(), sizeof s.textFile));
  uint8_t bytes[fp::kSettingsRecordBytes];
  fp::encodeSettings(s, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// ---- Damaged files of every kind -----------------------------------------------

struct Damage {
  const char* name;
  std::string (*bytes)();
};

std::string binary() {
  std::mt19937 rng(7);
  std::string s(30000, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

const Damage kDamages[] = {
    {"empty", [] { return std::string(); }},
    {"oneLineOf100000", [] { return std::string(100000, 'M') + "\n"; }},
    {"lines5000",
     [] {
       std::string s;
       for (int i = 0; i < 5000; ++i) s += "\"L" + std::to_string(i) + "\",3 M0000 9 9Z\n";
       return s;
     }},
    {"binary", binary},
    {"noLineEnds", [] { return std::string(9000, 'W') + "M1010 2020Z"; }},
    {"crOnly",
     [] {
       std::string s;
       for (int i = 0; i < 400; ++i) s += "LINEXM0000 3030Z\"W\",1\r";
       return s;
     }},
    {"nulInside",
     [] {
       std::string s;
       for (int i = 0; i < 300; ++i) s += std::string("HAND\0M00\0\"W\0\",1", 16) + "00 99Z\n";
       return s;
     }},
};

const char* const kDamagedFiles[] = {"hands.dct",  "mdict.dct", "mdict.def", "mdict.wds",
                                     "palvrd.doc", "order.frm", "PALVRD.TXT"};

struct FileCase {
  const char* file;
  Damage damage;
};

class DamagedFile : public testing::TestWithParam<FileCase> {};

TEST_P(DamagedFile, RunsTheWholeTourToTheOrderlyExit) {
  const FileCase& c = GetParam();
  ScratchDir dir;
  stageDelivered(dir);
  dir.write("palvrd.ini", record(14, 1, 1, 100, 1, "PALVRD.TXT"));
  dir.write(c.file, c.damage.bytes());
  runTour(dir);
  EXPECT_EQ(dir.read("palvrd.ini"), record(14, 1, 1, 2000, 1, "PALVRD.TXT"));
}

std::vector<FileCase> fileCases() {
  std::vector<FileCase> cases;
  for (const char* file : kDamagedFiles) {
    for (const Damage& d : kDamages) cases.push_back({file, d});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFile, testing::ValuesIn(fileCases()),
                         [](const testing::TestParamInfo<FileCase>& info) {
                           std::string name = info.param.file;
                           for (char& ch : name) {
                             if (ch == '.') ch = '_';
                           }
                           return name + "_" + info.param.damage.name;
                         });

// ---- palvrd.ini of every length, values out of range ------------------------

struct IniCase {
  const char* name;
  std::string bytes;
  std::string written;  // the record at the exit: the one in force, delay 2000
};

std::string unterminated() { return std::string(65, 'P'); }

std::string withDelay2000(std::string r) {
  r[6] = static_cast<char>(2000 & 0xFF);
  r[7] = static_cast<char>(2000 >> 8);
  return r;
}

const std::string kDefaults = record(14, 1, 1, 1000, 1, "PALVRD.TXT");
const std::string kWild = record(255, 255, -7, -1, 9, "NOSUCH.TXT");
const std::string kWilder = record(-1, 16, 2, 40000, 0, unterminated());

class SettingsFileOfLength : public testing::TestWithParam<IniCase> {};

TEST_P(SettingsFileOfLength, RunsTheTourAndWritesTheRecordInForce) {
  const IniCase& c = GetParam();
  ScratchDir dir;
  stageDelivered(dir);
  dir.write("palvrd.ini", c.bytes);
  runTour(dir);
  EXPECT_EQ(dir.read("palvrd.ini"), c.written);
}

std::string terminatedAt64(std::string r) {
  r[fp::kSettingsRecordBytes - 1] = '\0';
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SettingsFileOfLength,
    testing::Values(IniCase{"bytes0", "", withDelay2000(kDefaults)},
                    IniCase{"bytes1", "\xFF", withDelay2000(kDefaults)},
                    IniCase{"bytes74", kWild.substr(0, 74), withDelay2000(kDefaults)},
                    IniCase{"bytes75", kWild, withDelay2000(kWild)},
                    IniCase{"bytes76", kWild + "\x01", withDelay2000(kWild)},
                    IniCase{"bytes150", kWild + kWilder, withDelay2000(terminatedAt64(kWilder))}),
    [](const testing::TestParamInfo<IniCase>& info) { return info.param.name; });

// ---- Big text files and documents -----------------------------------------------

TEST(HostileText, OneMegabyteTextFileSpellsItsFirstCharacters) {
  ScratchDir dir;
  stageDelivered(dir);
  dir.write("palvrd.ini", record(14, 1, 1, 10, 1, "BIG.TXT"));
  std::string text;
  while (text.size() < (1u << 20)) text += "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789\r\n";
  dir.write("BIG.TXT", text);
  auto result = runProgram(dir,
                           "wait 100\nkey Right\nkey Down\nkey Enter\nwait 60000\n"
                           "key Esc\nwait 200\nkey y\nwait 300\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_EQ(result.exitStatus, 0);
  // 15000 characters at 10 ms: the spelling is still going after a minute.
  EXPECT_GE(result.clockMs, 60000);
}

TEST(HostileText, HelpDocumentOf10000LinesKeepsTheFirst250) {
  ScratchDir dir;
  stageDelivered(dir);
  std::string doc;
  for (int i = 0; i < 10000; ++i) doc += "line " + std::to_string(i) + "\n";
  dir.write("palvrd.doc", doc);
  auto result = runProgram(dir,
                           "wait 100\nkey Left\nkey Enter\nkey End\nkey PgDn\nkey Down\n"
                           "key Esc\nkey Esc\nkey y\nwait 300\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  ASSERT_EQ(fp::docLineCount(), 250);
  EXPECT_STREQ(fp::docLine(249), "line 249\n");
}

}  // namespace
