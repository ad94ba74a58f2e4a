/*
 * Drives the Options pull-down with scripted keys and checks what its dialogs show, what they
 * leave in fp::settings and what reaches palvrd.ini. A test stages the program in a fresh
 * ScratchDir, writes a settings record there if it needs a known start, then passes runProgram a
 * script made of openOption plus the dialog's own keys. The checks afterwards read fp::settings
 * and the screen pixels left in this process, or decode the record from the folder. The order
 * matters: a record has to be written before the run that should start from it, and a later run in
 * the same folder starts from what the earlier one saved.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/kit.h"
#include "program_support.h"
#include "shared/settings.h"

namespace {

using fptest::countColour;
using fptest::kSettle;
using fptest::pixel;
using fptest::runProgram;
using fptest::ScratchDir;
using fptest::stageProgram;

// From the File pull-down to an entry of the Options pull-down, run.
std::string openOption(int entry) {
  std::string s = kSettle + "key Left\nwait 100\nkey Left\nwait 100\n";
  // The first entry is already highlighted when the pull-down opens, so entry 0 sends no Down at
  // all, while openOption(2) sends "key Down 2", two presses.
  if (entry > 0) s += "key Down " + std::to_string(entry) + "\n";
  return s + "key Enter\nwait 100\n";
}
const std::string kDelay = openOption(2);

void writeSettings(const ScratchDir& dir, const fp::Settings& s) {
  uint8_t bytes[fp::kSettingsRecordBytes];
  fp::encodeSettings(s, bytes);
  // The length is passed explicitly because the record is binary: a zero byte in it would end a
  // plain C string early.
  dir.write("palvrd.ini", std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
}

void writeSettings(const ScratchDir& dir, int16_t delayMs, const char* textFile = "PALVRD.TXT") {
  // Each choice dialog's field gets the value its key 1 stores, so a changed field stands out. The
  // empty braces zero textFile, and the copy below stops one byte short of its end, so a path that
  // is too long still ends in a zero.
  fp::Settings s{14, 1, 1, delayMs, 1, {}};
  std::strncpy(s.textFile, textFile, sizeof s.textFile - 1);
  writeSettings(dir, s);
}

fp::Settings savedSettings(const ScratchDir& dir) {
  std::string bytes = dir.read("palvrd.ini");
  // A wrong size is reported but does not stop the helper, which has to return a value. The resize
  // below then pads or cuts the bytes to one full record, so decoding never reads past the string,
  // even when the file is short or empty.
  EXPECT_EQ(bytes.size(), fp::kSettingsRecordBytes);
  bytes.resize(fp::kSettingsRecordBytes);
  fp::Settings s{};
  fp::decodeSettings(reinterpret_cast<const uint8_t*>(bytes.data()), &s);
  return s;
}

// The open dialog frame: white inside the frame of x 210..430 below its
// title bar.
bool dialogShown() { return pixel(0, 215, 150) == 15 && pixel(0, 425, 240) == 15; }

// The delay field at row 12, column 37: x 296..335, y 168..181.
int fieldInk() { return countColour(0, 296, 335, 168, 181, 0); }

struct DelayCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
  // must be unique in its list.
  const char* name;
  const char* typed;
  int delayMs;  // what Enter stores; 0: refused
};

class DelayText : public testing::TestWithParam<DelayCase> {};

TEST_P(DelayText, StoresTheTruncatedProductOrRefuses) {
  const DelayCase& c = GetParam();
  ScratchDir dir;
  stageProgram(dir);
  writeSettings(dir, 1000);
  // The stored 1000 ms fills the field with four characters, so four Backspaces empty it before
  // the case's own text is typed.
  std::string script = kDelay + "key Backspace 4\n";
  if (c.typed[0] != '\0') script += std::string("type ") + c.typed + "\n";
  script += "key Enter\nwait 100\n";
  if (c.delayMs == 0) {
    // Refused: the dialog is still there with the text as typed; ESC
    // then leaves the stored delay in force.
    script += "expect-pixel 215 150 15\nkey Esc\nwait 100\n";
  }
  replay::ReplayResult r = runProgram(dir, script);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_FALSE(dialogShown());
  // A refused text must leave the 1000 written above. For example ".009" gives 9 ms, below the
  // smallest accepted value here, 10, and "15.1" gives 15100, above the largest, 15000.
  EXPECT_EQ(fp::settings.delayMs, c.delayMs == 0 ? 1000 : c.delayMs);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DelayText,
    testing::Values(DelayCase{"stop01", ".01", 10}, DelayCase{"zero01", "0.01", 10},
                    DelayCase{"tenth", ".1", 100}, DelayCase{"one", "1", 1000},
                    // 8.07f * 1000 rounds to 8069.9995f, truncated to 8069.
                    DelayCase{"singlePrecision", "8.07", 8069}, DelayCase{"fifteen", "15", 15000},
                    DelayCase{"fifteenStop0", "15.0", 15000}, DelayCase{"twoStops", "1.5.", 1500},
                    DelayCase{"zero", "0", 0}, DelayCase{"stop", ".", 0}, DelayCase{"empty", "", 0},
                    DelayCase{"belowTen", ".009", 0}, DelayCase{"above", "15.1", 0}),
    [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

struct ShownCase {
  int16_t stored;
  const char* shown;  // what the field shows, drawn the same way
  // Enter on the untouched field reads back the text shown, not the stored number: 999 ms is shown
  // as "1.00", so 1000 is stored.
  int16_t afterEnter;
};

class DelayShown : public testing::TestWithParam<ShownCase> {};

TEST_P(DelayShown, FieldShowsSecondsAndEnterStoresThem) {
  const ShownCase& c = GetParam();
  ScratchDir dir;
  stageProgram(dir);
  writeSettings(dir, c.stored);
  replay::ReplayResult r = runProgram(dir, kDelay + "snap field.png\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  // Counted before the drawing below covers the field on the same screen. The two counts compare
  // the amount of black, not its position.
  const int ink = fieldInk();
  // The expected ink: the text and cursor drawn by the kit on white.
  kit::setColor(kit::kWhite);
  kit::fillRect(296, 400, 168, 181);
  kit::setColor(kit::kBlack);
  kit::locateText(12, 37);
  // The cursor follows the text, so "1.00_" is five characters of 8 pixels, exactly the 40 columns
  // from 296 to 335 that fieldInk counts.
  std::string text = std::string(c.shown) + "_";
  kit::drawText(text.c_str(), static_cast<int>(text.size()));
  EXPECT_EQ(ink, fieldInk()) << c.shown;

  r = runProgram(dir, kDelay + "key Enter\nwait 100\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(fp::settings.delayMs, c.afterEnter);
}

INSTANTIATE_TEST_SUITE_P(Stored, DelayShown,
                         testing::Values(ShownCase{999, "1.00", 1000},
                                         ShownCase{15000, "15.0", 15000},
                                         ShownCase{10, "0.01", 10}));

// A stored 5 ms is below the accepted minimum, so ESC has no valid delay to fall back on and the
// dialog stays open. Typing 2 and pressing Enter then closes it with 2000.
TEST(DelayDialog, EscWithAStoredDelayOutOfRangeReturnsToTheField) {
  ScratchDir dir;
  stageProgram(dir);
  writeSettings(dir, 5);
  replay::ReplayResult r =
      runProgram(dir, kDelay +
                          "key Esc\nwait 100\nexpect-pixel 215 150 15\nkey Backspace 4\ntype 2\n"
                          "key Enter\nwait 100\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_FALSE(dialogShown());
  EXPECT_EQ(fp::settings.delayMs, 2000);
}

TEST(TextFileDialog, EnterStoresTheEditedPathInUpperCaseEscKeepsTheOld) {
  ScratchDir dir;
  stageProgram(dir);
  writeSettings(dir, 1000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  // Enter on the unchanged field stores the path cut to 24 characters.
  replay::ReplayResult r = runProgram(dir, openOption(0) + "key Enter\nwait 100\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_STREQ(fp::settings.textFile, "ABCDEFGHIJKLMNOPQRSTUVWX");

  // The run above saved the cut path, so 24 Backspaces clear exactly what the field now holds.
  r = runProgram(dir, openOption(0) + "key Backspace 24\ntype my.txt\nkey Enter\nwait 100\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_STREQ(fp::settings.textFile, "MY.TXT");

  // A new record replaces the one saved above. The three Backspaces and "new" alter only the text
  // being edited, which ESC discards.
  writeSettings(dir, 1000, "OLD.TXT");
  r = runProgram(dir, openOption(0) + "key Backspace 3\ntype new\nkey Esc\nwait 100\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_STREQ(fp::settings.textFile, "OLD.TXT");
  EXPECT_FALSE(dialogShown());
}

struct ChoiceCase {
  const char* name;
  int entry;  // in the Options pull-down
  // A member pointer lets one test body check a different setting for each dialog.
  int16_t fp::Settings::*field;
  int16_t onOne, onTwo;
};

class ChoiceDialog : public testing::TestWithParam<ChoiceCase> {};

// Keys other than 1, 2 and ESC change nothing and leave the dialog open;
// 1 and 2 set their value, ESC keeps the one in force.
TEST_P(ChoiceDialog, OnlyOneTwoAndEscClose) {
  const ChoiceCase& c = GetParam();
  struct Run {
    const char* key;
    bool startWithSecond;  // every field at its second value before the run
    int16_t ChoiceCase::*expected;
  };
  // Keys 1 and 2 each start from the opposite value, so a key that did nothing would fail. ESC
  // starts from the second values, so falling back to the first ones would fail too.
  for (const Run& run : {Run{"1", true, &ChoiceCase::onOne}, Run{"2", false, &ChoiceCase::onTwo},
                         Run{"Esc", true, &ChoiceCase::onTwo}}) {
    ScratchDir dir;
    stageProgram(dir);
    if (run.startWithSecond) writeSettings(dir, fp::Settings{15, 0, 2, 1000, 2, "PALVRD.TXT"});
    replay::ReplayResult r =
        runProgram(dir, openOption(c.entry) +
                            "key 3\nkey a\nkey Space\nkey Enter\nkey Left\nkey F1\nwait 100\n"
                            "expect-pixel 215 150 15\nkey " +
                            run.key + "\nwait 100\n");
    EXPECT_EQ(r.status, 0) << run.key << r.stderrText;
    EXPECT_FALSE(dialogShown()) << run.key;
    // Two member pointers are resolved here: run.expected picks onOne or onTwo from the case, and
    // c.field picks the setting to compare it with.
    EXPECT_EQ(fp::settings.*c.field, c.*run.expected) << run.key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ChoiceDialog,
    testing::Values(ChoiceCase{"hands", 1, &fp::Settings::handSide, 1, 2},
                    ChoiceCase{"handColor", 3, &fp::Settings::handColor, 14, 15},
                    ChoiceCase{"backColor", 4, &fp::Settings::backColor, 1, 0},
                    ChoiceCase{"errorBeep", 5, &fp::Settings::errorBeep, 1, 2}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(BackColorDialog, BlackShowsAtOnce) {
  ScratchDir dir;
  stageProgram(dir);
  replay::ReplayResult r = runProgram(dir, openOption(4) +
                                               "key 2\nwait 100\n"
                                               "expect-pixel 320 300 0\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  // Both bounds are inclusive: x 5..634 is 630 columns and y 39..345 is 307 rows, so every one of
  // the 193410 pixels must be black.
  EXPECT_EQ(countColour(1, 5, 634, 39, 345, 0), 630 * 307);
  // The menu bar on the screen keeps Options highlighted.
  EXPECT_EQ(pixel(0, 430, 25), 0);
}

TEST(Options, EveryChangeSurvivesARestart) {
  ScratchDir dir;
  stageProgram(dir);
  // The pull-down stays open on the same entry when a dialog closes, so a single Down reaches the
  // next one and the script walks entries 0 to 5 in order. The last ESC and the y leave the
  // program.
  const std::string script = openOption(0) + "key Backspace 24\ntype lesson.txt\nkey Enter\n" +
                             "wait 100\nkey Down\nkey Enter\nwait 100\nkey 2\n" +
                             "wait 100\nkey Down\nkey Enter\nwait 100\nkey Backspace 4\n" +
                             "type 2.5\nkey Enter\n" +
                             "wait 100\nkey Down\nkey Enter\nwait 100\nkey 2\n" +
                             "wait 100\nkey Down\nkey Enter\nwait 100\nkey 2\n" +
                             "wait 100\nkey Down\nkey Enter\nwait 100\nkey 2\n" +
                             "wait 100\nkey Esc\nwait 100\nkey y\nwait 500\n";
  replay::ReplayResult r = runProgram(dir, script);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.exited);
  fp::Settings s = savedSettings(dir);
  EXPECT_STREQ(s.textFile, "LESSON.TXT");
  EXPECT_EQ(s.handSide, 2);
  EXPECT_EQ(s.delayMs, 2500);
  EXPECT_EQ(s.handColor, 15);
  EXPECT_EQ(s.backColor, 0);
  EXPECT_EQ(s.errorBeep, 2);

  // The next run starts with them: a black work area, and the delay field
  // shows 2.50 cut to four characters.
  r = runProgram(dir, kSettle + "expect-pixel 320 300 0\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(fp::settings.handSide, 2);
  EXPECT_EQ(fp::settings.delayMs, 2500);
  EXPECT_STREQ(fp::settings.textFile, "LESSON.TXT");
}

// A program that is killed, or a browser tab that is closed, never reaches
// the orderly exit: each change is in palvrd.ini as soon as its dialog
// closes, and a cancelled dialog writes nothing.
TEST(Options, EachChangeIsSavedBeforeTheProgramEnds) {
  struct Case {
    const char* name;
    int entry;
    std::string keys;
    bool saved;
    // Null when there is no number to compare: the saved text path is checked instead, or nothing
    // for the cancelled case.
    int16_t fp::Settings::*field;
    int16_t expected;
  };
  for (const Case& c : {
           Case{"backColor", 4, "key 2\n", true, &fp::Settings::backColor, kit::kBlack},
           Case{"handColor", 3, "key 2\n", true, &fp::Settings::handColor, kit::kWhite},
           Case{"delay", 2, "key Backspace 4\ntype 2.5\nkey Enter\n", true, &fp::Settings::delayMs,
                2500},
           Case{"textFile", 0, "key Backspace 24\ntype a.txt\nkey Enter\n", true, nullptr, 0},
           Case{"cancelled", 4, "key Esc\n", false, nullptr, 0},
       }) {
    ScratchDir dir;
    stageProgram(dir);
    replay::ReplayResult r = runProgram(dir, openOption(c.entry) + c.keys + "wait 100\n");
    EXPECT_EQ(r.status, 0) << c.name << r.stderrText;
    // The program must still be running at the end of the script; otherwise the file could have
    // been written on exit and would prove nothing about the dialog.
    EXPECT_FALSE(r.exited) << c.name;
    // No record is written beforehand, so the file exists only if the dialog saved it. This check
    // is fatal because the ones below read that file.
    ASSERT_EQ(dir.exists("palvrd.ini"), c.saved) << c.name;
    if (!c.saved) continue;
    const fp::Settings s = savedSettings(dir);
    if (c.field != nullptr) {
      EXPECT_EQ(s.*c.field, c.expected) << c.name;
    } else {
      EXPECT_STREQ(s.textFile, "A.TXT") << c.name;
    }
  }
}

}  // namespace
