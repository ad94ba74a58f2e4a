// File names found whatever their case: the kit's lookup, and every reader
// of the program going through it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/state.h"
#include "data/tables.h"
#include "info/viewer.h"
#include "kit/kit.h"
#include "program_support.h"

namespace {

using fptest::runProgram;
using fptest::ScratchDir;

// ---- kit::findFile ------------------------------------------------------------

struct LookupCase {
  const char* name;
  std::vector<std::string> entries;  // files; a final "/" makes a folder
  std::string lookedUp;
  std::string found;      // relative to the scratch folder
  bool absolute = false;  // lookedUp and found are given below the scratch folder's path
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class FindFile : public testing::TestWithParam<LookupCase> {};

TEST_P(FindFile, TakesTheExactNameElseTheFirstInByteOrderThatDiffersOnlyInCase) {
  const LookupCase& c = GetParam();
  ScratchDir dir;
  for (const std::string& entry : c.entries) {
    const std::filesystem::path path = dir.path() / entry;
    if (entry.back() == '/') {
      std::filesystem::create_directories(path);
    } else {
      std::filesystem::create_directories(path.parent_path());
      dir.write(entry, entry);
    }
  }
  const std::string base = c.absolute ? dir.path().string() + "/" : "";
  EXPECT_EQ(kit::findFile((base + c.lookedUp).c_str()), base + c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FindFile,
    testing::Values(
        LookupCase{"exact", {"hands.dct"}, "hands.dct", "hands.dct"},
        LookupCase{"typedUpperStoredLower", {"mywords.txt"}, "MYWORDS.TXT", "mywords.txt"},
        LookupCase{"typedLowerStoredUpper", {"HANDS.DCT"}, "hands.dct", "HANDS.DCT"},
        LookupCase{"mixedCase", {"Font14.pcx"}, "font14.pcx", "Font14.pcx"},
        LookupCase{"exactBeforeOthers",
                   {"PALVRD.TXT", "Palvrd.txt", "palvrd.txt"},
                   "palvrd.txt",
                   "palvrd.txt"},
        LookupCase{"firstInByteOrder",
                   {"palvrd.txt", "pALVRD.TXT", "Palvrd.txt"},
                   "PALVRD.TXT",
                   "Palvrd.txt"},
        LookupCase{
            "missingStaysAsGiven", {"other.txt", "mywords.txt.bak"}, "MYWORDS.TXT", "MYWORDS.TXT"},
        LookupCase{"onlyAToZFold",
                   {"\xC3\xA9t\xC3\xA9.txt"},
                   "\xC3\x89T\xC3\x89.TXT",
                   "\xC3\x89T\xC3\x89.TXT"},
        LookupCase{"folderInTheWrongCase",
                   {"Texts/mywords.txt"},
                   "TEXTS/MYWORDS.TXT",
                   "Texts/mywords.txt"},
        LookupCase{
            "folderOnlyWhereThePathGoesOn", {"TEXTS", "Texts/a.txt"}, "texts/A.TXT", "Texts/a.txt"},
        LookupCase{"fileOnlyAtTheEnd", {"PALVRD.INI/", "Palvrd.ini"}, "palvrd.ini", "Palvrd.ini"},
        LookupCase{"missingInItsFolder", {"Texts/b.txt", "a.txt"}, "TEXTS/A.TXT", "TEXTS/A.TXT"},
        LookupCase{"dotsStandAsTyped", {"sub/x.txt"}, "./SUB/../SUB/X.TXT", "./sub/../sub/x.txt"},
        LookupCase{
            "absolutePath", {"Texts/mywords.txt"}, "TEXTS/MYWORDS.TXT", "Texts/mywords.txt", true},
        LookupCase{"emptyName", {"x"}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindFile, NullIsEmpty) { EXPECT_EQ(kit::findFile(nullptr), ""); }

// ---- The program's readers ----------------------------------------------------

constexpr int kHand = 14;
constexpr int kDelayMs = 200;

std::string settingsRecord() {
  fp::Settings s{};
  s.handColor = kHand;
  s.backColor = 1;
  s.handSide = 1;
  s.delayMs = kDelayMs;
  s.errorBeep = 1;
  std::strncpy(s.textFile, "MYWORDS.TXT", sizeof s.textFile - 1);
  uint8_t record[fp::kSettingsRecordBytes];
  fp::encodeSettings(s, record);
  return std::string(reinterpret_cast<char*>(record), sizeof record);
}

struct ReaderCase {
  const char* name;
  const char* asNamed;  // the program's name of the file
  const char* onDisk;   // the name it is given in the folder
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class ReadersFindTheirFile : public testing::TestWithParam<ReaderCase> {};

// Each case stores one of the program's files under another case; the run
// starts, spells the text file, shows the help, prints the form and leaves,
// and each reader must have found its file.
TEST_P(ReadersFindTheirFile, StoredUnderAnotherCase) {
  const ReaderCase& c = GetParam();
  ScratchDir dir;
  std::string hands;
  for (int code = 32; code <= 128; ++code) hands += code == 'A' ? "A    M00004040Z\n" : "NONE Z\n";
  std::map<std::string, std::string> files = {
      {"hands.dct", hands},
      {"mdict.dct", "SIGN1M00002020Z\nSIGN2M00202000Z\n"},
      {"mdict.def", "The first sign.\nThe second sign.\n"},
      {"mdict.wds", "\"FIRST\",1\n\"SECOND\",2\n"},
      {"palvrd.doc", "The help.\n"},
      {"order.frm", "The form.\n"},
      // The name the Textfile dialog makes of what was typed.
      {"MYWORDS.TXT", "A"},
      // Two records: the save must replace the file read, not add another.
      {"palvrd.ini", settingsRecord() + settingsRecord()},
  };
  dir.copyAsset("font14.pcx");
  if (std::string(c.asNamed) == "font14.pcx") {
    std::filesystem::rename(dir.path() / "font14.pcx", dir.path() / c.onDisk);
  }
  for (const auto& [name, bytes] : files) dir.write(name == c.asNamed ? c.onDisk : name, bytes);

  const std::string script = fptest::kSettle +
                             // Fingerspell > Textfile: the A for one delay.
                             "key Right\nwait 100\nkey Down\nkey Enter\nwait 100\n"
                             "expect-pixel 192 279 14\nwait 500\n"
                             // Help > Help, and back.
                             "key Left\nwait 100\nkey Left\nwait 100\nkey Enter\nwait 100\n"
                             "key Esc\nwait 100\n"
                             // File > Print Order Form.
                             "key Right\nwait 100\nkey Down 3\nkey Enter\nwait 100\n"
                             "key Esc\nkey y\nwait 300\n";
  auto result = runProgram(dir, script);
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_EQ(result.stdoutText, "");  // no "File ... is missing."
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(fp::wordCount, 2);
  EXPECT_STREQ(fp::wordList[1].text, "SECOND");
  ASSERT_EQ(fp::docLineCount(), 1);
  EXPECT_STREQ(fp::docLine(0), "The help.\n");
  EXPECT_EQ(result.printed, "The form.\n\r\f");
  EXPECT_STREQ(fp::messageLines[1], "");  // no "Can't find file" box
  EXPECT_EQ(fp::settings.delayMs, kDelayMs);

  // The settings went back into the file they came from, and only there.
  const std::string settingsFile = std::string(c.asNamed) == "palvrd.ini" ? c.onDisk : "palvrd.ini";
  EXPECT_EQ(dir.read(settingsFile), settingsRecord());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names.size(), files.size() + 1) << testing::PrintToString(names);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadersFindTheirFile,
                         testing::Values(ReaderCase{"handShapes", "hands.dct", "HANDS.DCT"},
                                         ReaderCase{"signDrawings", "mdict.dct", "MDICT.DCT"},
                                         ReaderCase{"descriptions", "mdict.def", "Mdict.Def"},
                                         ReaderCase{"wordList", "mdict.wds", "MDICT.WDS"},
                                         ReaderCase{"glyphSheet", "font14.pcx", "FONT14.PCX"},
                                         ReaderCase{"helpDocument", "palvrd.doc", "PALVRD.DOC"},
                                         ReaderCase{"orderForm", "order.frm", "ORDER.FRM"},
                                         ReaderCase{"textFile", "MYWORDS.TXT", "mywords.txt"},
                                         ReaderCase{"settings", "palvrd.ini", "PALVRD.INI"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
