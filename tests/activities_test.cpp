#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "activities/common.h"
#include "activities/fingerspell.h"
#include "activities/quiz.h"
#include "activities/random.h"
#include "data/tables.h"
#include "kit/kit.h"
#include "program_support.h"
#include "screen/font.h"
#include "shared/program_state.h"
#include "shared/settings.h"

namespace {

using fptest::countColour;
using fptest::pixel;
using fptest::runProgram;
using fptest::ScratchDir;

constexpr int kHand = kit::kYellow;
constexpr int kBack = kit::kBlue;

// Opens a pull-down entry from the first File pull-down: `rights` titles to
// the right, `downs` entries down, Enter. Each new pull-down is given time
// to open before the next key, as a user would.
std::string openEntry(int rights, int downs) {
  std::string s = fptest::kSettle;
  for (int i = 0; i < rights; ++i) s += "key Right\nwait 100\n";
  for (int i = 0; i < downs; ++i) s += "key Down\n";
  return s + "key Enter\n";
}

// Screen probes of the hand shapes below, in the fingerspelling window.
struct Probe {
  int x, y;
};
constexpr Probe kShapeA{192, 279};      // start of the upper-case A line
constexpr Probe kShapeLowerA{192, 93};  // start of the lower-case a line
constexpr Probe kShapeB{320, 93};       // middle of the B line
constexpr Probe kShapeFive{256, 47};    // top of the 5 line
constexpr Probe kShapeSpace{134, 321};  // start of the space's line
constexpr Probe kShapeC{320, 233};      // middle of the C line
constexpr Probe kShapeLast{511, 47};    // top of the table's last line (code 128)
// The second of a double letter, slid 6 world units toward the signer's
// dominant side: the right hand's to the viewer's left, the left's to the right.
constexpr Probe kShapeAMoved{153, 279};
constexpr Probe kShapeLowerAEnd{447, 279};  // end of the lower-case a line
constexpr Probe kShapeLowerAEndMoved{486, 279};
constexpr Probe kShapeFiveMoved{217, 47};
constexpr Probe kPrompt{270, 337};  // the E of the Textfile prompt

// Data files whose shapes can be told apart by single pixels: A and a are
// the two diagonals, B a horizontal line, 5 a vertical one, the space a
// short line low at the left, C a horizontal line lower down; the table's
// last line (code 128) is a vertical line at the right. Sign 1 starts at
// world (0,0), sign 2 at (0,20).
void stage(const ScratchDir& dir, const std::string& words,
           const std::string& definitions = "A short description.\n" + std::string(100, 'd') +
                                            "\n") {
  dir.copyAsset("font14.pcx");
  std::string hands;
  for (int code = 32; code <= 128; ++code) {
    switch (code) {
      case ' ':
        hands += "SPACEM-9-9 0-9Z\n";
        break;
      case 'A':
        hands += "A    M00004040Z\n";
        break;
      case 'a':
        hands += "a    M00404000Z\n";
        break;
      case 'B':
        hands += "B    M00404040Z\n";
        break;
      case '5':
        hands += "5    M10001050Z\n";
        break;
      case 'C':
        hands += "C    M00104010Z\n";
        break;
      case 128:
        hands += "LAST M50005050Z\n";
        break;
      default:
        hands += "NONE Z\n";
    }
  }
  dir.write("hands.dct", hands);
  dir.write("mdict.dct", "SIGN1M00002020Z\nSIGN2M00202000Z\n");
  dir.write("mdict.def", definitions);
  dir.write("mdict.wds", words);
}

const std::string kWords = "\"apple\",1\n\"ball\",2\n\"cat\",9\n";

void writeSettings(const ScratchDir& dir, int handSide, int delayMs, int errorBeep,
                   const char* textFile = "PALVRD.TXT") {
  fp::Settings s{};
  s.handColor = kHand;
  s.backColor = kBack;
  s.handSide = static_cast<int16_t>(handSide);
  s.delayMs = static_cast<int16_t>(delayMs);
  s.errorBeep = static_cast<int16_t>(errorBeep);
  std::strncpy(s.textFile, textFile, sizeof s.textFile - 1);
  uint8_t record[fp::kSettingsRecordBytes];
  fp::encodeSettings(s, record);
  dir.write("palvrd.ini", std::string(reinterpret_cast<char*>(record), sizeof record));
}

std::string expectPixel(Probe p, int colour) {
  return "expect-pixel " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
         std::to_string(colour) + "\n";
}

bool drawnAt(Probe p) { return pixel(0, p.x, p.y) == kHand; }

// ---- Random numbers and the error line ---------------------------------

TEST(RandomNumbers, StayWithinTheQuizRangeAndRepeatForOneSeed) {
  fp::seedRandom(4711);
  std::vector<int> first;
  int lowest = 32767, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    int r = fp::nextRandom();
    if (i < 10) first.push_back(r);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 32767);
  fp::seedRandom(4711);
  for (int r : first) EXPECT_EQ(fp::nextRandom(), r);
}

struct PathCase {
  size_t pathLength;
  bool shortened;
};

class MissingFileLine : public testing::TestWithParam<PathCase> {};

TEST_P(MissingFileLine, FitsItsLineAndKeepsThePathsEnd) {
  std::string path;
  for (size_t i = 0; i < GetParam().pathLength; ++i) path += static_cast<char>('a' + i % 26);
  char line[fp::kMessageLineBytes];
  std::memset(line, '#', sizeof line);
  fp::formatMissingFile(line, sizeof line, path.c_str());
  const std::string text(line);
  ASSERT_LT(text.size(), sizeof line);
  if (!GetParam().shortened) {
    EXPECT_EQ(text, "Can't find file: " + path);
    return;
  }
  EXPECT_EQ(text.size(), sizeof line - 1);
  EXPECT_EQ(text.rfind("Can't find file: ...", 0), 0u) << text;
  const std::string tail = text.substr(std::strlen("Can't find file: ..."));
  EXPECT_EQ(path.substr(path.size() - tail.size()), tail);
}

INSTANTIATE_TEST_SUITE_P(Lengths, MissingFileLine,
                         testing::Values(PathCase{0, false}, PathCase{10, false},
                                         PathCase{32, false}, PathCase{33, true},
                                         PathCase{64, true}));

// ---- Fingerspell > Letters -----------------------------------------------

struct LetterCase {
  const char* name;
  int handSide;
  std::vector<std::string> keys;  // typed one after the other
  bool text;                      // a character drawn at 550, 345
  std::vector<Probe> on;          // shape pixels that must be drawn
  std::vector<Probe> off;
};

class LettersScreen : public testing::TestWithParam<LetterCase> {};

TEST_P(LettersScreen, ShowsTheKeyAndTheShapeOfTheHandInUse) {
  const LetterCase& c = GetParam();
  ScratchDir dir;
  stage(dir, kWords);
  writeSettings(dir, c.handSide, 1000, 1);
  std::string script = openEntry(1, 0);
  for (const std::string& key : c.keys) script += "key " + key + "\n";
  auto result = runProgram(dir, script);
  ASSERT_EQ(result.status, 0) << result.stderrText;
  EXPECT_EQ(countColour(0, 548, 570, 330, 346, kHand) > 0, c.text);
  for (Probe p : c.on) EXPECT_TRUE(drawnAt(p)) << p.x << "," << p.y;
  for (Probe p : c.off) EXPECT_FALSE(drawnAt(p)) << p.x << "," << p.y;
  // The prompt stays, centred on x 320 at the bottom.
  EXPECT_GT(countColour(0, 180, 460, 332, 345, kHand), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LettersScreen,
    testing::Values(
        LetterCase{"rightLower", 1, {"a"}, true, {kShapeA}, {kShapeLowerA, kShapeSpace}},
        LetterCase{"rightUpper", 1, {"A"}, true, {kShapeA}, {kShapeLowerA}},
        LetterCase{"leftLower", 2, {"a"}, true, {kShapeLowerA}, {kShapeA}},
        LetterCase{"leftUpper", 2, {"A"}, true, {kShapeLowerA}, {kShapeA}},
        LetterCase{"digitRight", 1, {"5"}, true, {kShapeFive}, {kShapeA}},
        LetterCase{"digitLeft", 2, {"5"}, true, {kShapeFive}, {kShapeLowerA}},
        LetterCase{"arrowIsTheSpace", 1, {"Down"}, false, {kShapeSpace}, {kShapeA}},
        // The same key again slides the shape: every other one of a run,
        // and only for letters and digits.
        LetterCase{"sameKeyTwiceSlides", 1, {"a", "A"}, true, {kShapeAMoved}, {kShapeA}},
        LetterCase{"thirdIsBack", 1, {"a", "a", "a"}, true, {kShapeA}, {kShapeAMoved}},
        LetterCase{"otherKeyBetween", 1, {"a", "Down", "a"}, true, {kShapeA}, {kShapeAMoved}},
        LetterCase{
            "leftHandSlidesRight", 2, {"a", "a"}, true, {kShapeLowerAEndMoved}, {kShapeLowerAEnd}},
        LetterCase{"digitTwiceSlides", 1, {"5", "5"}, true, {kShapeFiveMoved}, {kShapeFive}},
        LetterCase{"spaceTwiceStays", 1, {"Space", "Space"}, false, {kShapeSpace}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LettersScreen, EscLeavesAnEmptyWorkArea) {
  ScratchDir dir;
  stage(dir, kWords);
  writeSettings(dir, 1, 1000, 1);
  auto result = runProgram(dir, openEntry(1, 0) + "key a\nkey Esc\n");
  ASSERT_EQ(result.status, 0) << result.stderrText;
  // Only the reopened Fingerspell pull-down is left above y 80.
  EXPECT_EQ(countColour(0, 5, 634, 80, 345, kBack), 630 * 266);
}

// ---- Fingerspell > Textfile ----------------------------------------------

struct TextCase {
  const char* name;
  bool exists;
  std::string bytes;
  std::vector<Probe> steps;  // the shape each step shows, one second each
  int handSide = 1;
};

class TextFileSpelling : public testing::TestWithParam<TextCase> {};

TEST_P(TextFileSpelling, ShowsEachCharacterForTheDelayThenEnds) {
  const TextCase& c = GetParam();
  ScratchDir dir;
  stage(dir, kWords);
  writeSettings(dir, c.handSide, 1000, 1);
  if (c.exists) dir.write("PALVRD.TXT", c.bytes);
  std::string script = openEntry(1, 1);
  if (!c.exists) script += "wait 100\nkey x\n";  // the error box
  const std::vector<Probe> probes = {
      kShapeA,      kShapeB,         kShapeSpace, kShapeC,         kShapeLast,
      kShapeAMoved, kShapeLowerAEnd, kShapeFive,  kShapeFiveMoved, kShapeLowerAEndMoved};
  script += "wait 500\n";
  for (size_t step = 0; step <= c.steps.size(); ++step) {
    for (Probe p : probes) {
      bool on = step < c.steps.size() && p.x == c.steps[step].x && p.y == c.steps[step].y;
      script += expectPixel(p, on ? kHand : kBack);
    }
    // The prompt, in the hand colour at every step.
    if (step < c.steps.size()) script += expectPixel(kPrompt, kHand);
    script += "wait 1000\n";
  }
  auto result = runProgram(dir, script);
  EXPECT_EQ(result.status, 0) << result.stderrText;
  if (!c.exists) {
    EXPECT_STREQ(fp::messageLines[1], "Can't find file: PALVRD.TXT");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFileSpelling,
    testing::Values(
        TextCase{"twoLetters", true, "aB", {kShapeA, kShapeB}},
        TextCase{"empty", true, "", {kShapeSpace}}, TextCase{"missing", false, "", {kShapeSpace}},
        TextCase{"crLfIsOneNewline", true, "a\r\nB", {kShapeA, kShapeSpace, kShapeB}},
        TextCase{"binaryUpToItsNul",
                 true,
                 std::string("\xC8\tA\0B", 5),
                 {kShapeSpace, kShapeSpace, kShapeA}},
        // Byte 128 is the space like every byte above it, not the table's
        // last line.
        TextCase{"byte128IsTheSpace", true, "\x41\x80\x43", {kShapeA, kShapeSpace, kShapeC}},
        // The second of a double letter or digit slides; in a
        // run every other one. A space, doubled, stays put.
        TextCase{"doubleLetterSlides", true, "aAB", {kShapeA, kShapeAMoved, kShapeB}},
        TextCase{"tripleLetterAlternates", true, "AAAB", {kShapeA, kShapeAMoved, kShapeA, kShapeB}},
        TextCase{"leftHandSlidesRight", true, "aa", {kShapeLowerAEnd, kShapeLowerAEndMoved}, 2},
        TextCase{"doubleDigitSlides", true, "55", {kShapeFive, kShapeFiveMoved}},
        TextCase{"doubleSpaceStays", true, "a  ", {kShapeA, kShapeSpace, kShapeSpace}}),
    [](const auto& info) { return std::string(info.param.name); });

// A path as long as the options' editor takes, of wide letters, makes the
// box's second line wider than the box: the hidden page must still be left
// with the empty work area.
TEST(TextFileSpelling, ErrorBoxWiderThanItsFrameLeavesTheHiddenPageEmpty) {
  ScratchDir dir;
  stage(dir, kWords);
  writeSettings(dir, 1, 1000, 1, "WWWWWWWWWWWWWWWWWWWWWWWW");
  auto result = runProgram(dir, openEntry(1, 1) + "wait 100\nkey x\nwait 2000\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_GT(fp::stringWidth(fp::messageLines[1]), 350);
  const int inside = (634 - 5 + 1) * (345 - 39 + 1);
  EXPECT_EQ(countColour(kit::hiddenPage(), 5, 634, 39, 345, kBack), inside);
}

TEST(TextFileSpelling, KeyStopsAfterTheCurrentDelayAndLongFilesAreCut) {
  ScratchDir dir;
  stage(dir, kWords);
  writeSettings(dir, 1, 1000, 1);
  dir.write("PALVRD.TXT", "a" + std::string(14998, 'B') + "Y" + std::string(5000, 'Z'));
  // A key during A's second is seen only once that second is over: B never
  // shows, and the key is left for the menu, whose flush takes it.
  auto result =
      runProgram(dir, openEntry(1, 1) + "wait 900\n" + expectPixel(kShapeA, kHand) + "key x\n" +
                          expectPixel(kShapeA, kBack) + expectPixel(kShapeB, kBack) +
                          "wait 2000\n" + expectPixel(kShapeB, kBack));
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_EQ(fp::textBuffer[14999], 'Y');
  EXPECT_EQ(fp::textBuffer[fp::kTextBufferBytes - 1], '\0');
}

// ---- Quiz > Letters and Words ---------------------------------------------

struct QuizCase {
  int handSide;
  int errorBeep;
  int beeps;
};

class LetterQuizCounts : public testing::TestWithParam<QuizCase> {};

TEST_P(LetterQuizCounts, ThreeAnswersOneRightThenEsc) {
  const QuizCase& c = GetParam();
  constexpr long kStart = 86400L * 365 + 12345;
  // The letters the quiz will ask, from the seed it takes from the clock.
  fp::seedRandom(static_cast<uint16_t>(kStart & 0xFFFF));
  const char first = static_cast<char>(fp::randomBelow(26) + (c.handSide == 1 ? 'A' : 'a'));
  // Answered in the other case: the comparison ignores case.
  const char typed = static_cast<char>(c.handSide == 1 ? std::tolower(first) : std::toupper(first));

  ScratchDir dir;
  stage(dir, kWords);
  writeSettings(dir, c.handSide, 1000, c.errorBeep);
  replay::ReplayOptions options;
  options.startSeconds = kStart;
  // A digit and an arrow never equal the letter.
  auto result = runProgram(
      dir, openEntry(2, 0) + "key " + std::string(1, typed) + "\nkey 7\nkey Down\nkey Esc\n",
      options);
  ASSERT_EQ(result.status, 0) << result.stderrText;
  EXPECT_STREQ(fp::quizResultLines[0], "Quiz Results");
  EXPECT_STREQ(fp::quizResultLines[1], "Total number of letters  3");
  EXPECT_STREQ(fp::quizResultLines[2], "Total number of correct answers  1");
  EXPECT_STREQ(fp::quizResultLines[3], "Total number of wrong answers  2");
  EXPECT_EQ(result.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Hands, LetterQuizCounts,
                         testing::Values(QuizCase{1, 1, 2}, QuizCase{2, 2, 0}));

TEST(WordQuiz, OnlyOneToFiveAndEscEndTheWait) {
  ScratchDir dir;
  stage(dir, kWords);
  writeSettings(dir, 1, 1000, 1);
  auto result =
      runProgram(dir, openEntry(2, 1) + "key 0\nkey 6\nkey 9\nkey x\nkey Down\nkey Esc\n");
  ASSERT_EQ(result.status, 0) << result.stderrText;
  EXPECT_STREQ(fp::quizResultLines[1], "Total number of words  0");
  EXPECT_STREQ(fp::quizResultLines[2], "Total number of correct answers  0");
  EXPECT_STREQ(fp::quizResultLines[3], "Total number of wrong answers  0");
  EXPECT_EQ(result.beeps, 0);
}

TEST(WordQuiz, AsksOnlyAboutWordsWithADrawing) {
  ScratchDir dir;
  // Only apple's sign is loaded; cat's names no line and dog has none.
  stage(dir, "\"cat\",9\n\"apple\",1\n\"dog\",0\n");
  writeSettings(dir, 1, 1000, 2);
  std::string script = openEntry(2, 1);
  for (int i = 0; i < 6; ++i) script += "expect-pixel 250 305 14\nkey 1\nwait 1100\n";
  auto result = runProgram(dir, script + "key Esc\n");
  ASSERT_EQ(result.status, 0) << result.stderrText;
  EXPECT_STREQ(fp::quizResultLines[1], "Total number of words  6");
}

struct UnaskableCase {
  const char* name;
  std::string words;
  const char* message;
};

class WordQuizWithoutQuestions : public testing::TestWithParam<UnaskableCase> {};

TEST_P(WordQuizWithoutQuestions, SaysSoAndReturnsToTheMenu) {
  ScratchDir dir;
  stage(dir, GetParam().words);
  writeSettings(dir, 1, 1000, 1);
  // After the box the Quiz pull-down is back with Words highlighted.
  auto result =
      runProgram(dir, openEntry(2, 1) + "wait 100\nkey x\nwait 100\nexpect-pixel 193 69 0\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_STREQ(fp::messageLines[1], GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Lists, WordQuizWithoutQuestions,
                         testing::Values(UnaskableCase{"oneWord", "\"apple\",1\n",
                                                       "The word list needs two words or more."},
                                         UnaskableCase{"noDrawing",
                                                       "\"cat\",9\n\"dog\",0\n\"eel\",-3\n",
                                                       "No word of the list has a sign drawing."}),
                         [](const auto& info) { return std::string(info.param.name); });

// The five choices, read back from the page by comparing each line with
// the drawing of every possible text.
class WordChoices : public testing::Test {
 protected:
  void SetUp() override {
    dir_.copyAsset("font14.pcx");
    kit::setVideoMode(16);
    kit::setHiddenPage(1);
    fp::screen = fp::Screen{};
    fp::screen.hiddenPage = 1;
    fp::loadFont();
    kit::setPage(0);
    kit::setColor(kHand);
    const char* words[] = {"apple", "ball", "cat", "dog"};
    fp::wordCount = 4;
    for (int i = 0; i < 4; ++i) {
      std::snprintf(fp::wordList[i].text, sizeof fp::wordList[i].text, "%s", words[i]);
      fp::wordList[i].signNumber = 1;
    }
    // Each line's look with each word.
    for (int line = 0; line < 5; ++line) {
      for (int w = 0; w < 4; ++w) {
        kit::erasePage();
        std::string text = std::to_string(line + 1) + ". " + words[w];
        fp::drawString(text.c_str(), 30, kY[line]);
        looks_[line][w] = band(line);
      }
    }
  }
  void TearDown() override {
    fp::releaseFont();
    fp::wordCount = 0;
  }

  std::vector<uint8_t> band(int line) const {
    std::vector<uint8_t> out;
    for (int y = kY[line] - 13; y <= kY[line]; ++y)
      for (int x = 30; x < 200; ++x) out.push_back(static_cast<uint8_t>(pixel(0, x, y)));
    return out;
  }

  // The word shown on `line`, or -1 when it matches none.
  int wordOn(int line) const {
    const auto seen = band(line);
    for (int w = 0; w < 4; ++w)
      if (seen == looks_[line][w]) return w;
    return -1;
  }

  static constexpr int kY[5] = {125, 155, 185, 215, 245};
  fptest::HeadlessScope kit_;
  ScratchDir dir_;
  std::vector<uint8_t> looks_[5][4];
};

TEST_F(WordChoices, ShowTheAnswerOnceOnTheLineReturnedAndSpreadItEvenly) {
  constexpr int kDraws = 2500;
  int perSlot[5] = {};
  fp::seedRandom(99);
  for (int i = 0; i < kDraws; ++i) {
    const int answer = i % 4;
    kit::erasePage();
    const int slot = fp::buildWordChoices(static_cast<int16_t>(answer));
    ASSERT_GE(slot, 1);
    ASSERT_LE(slot, 5);
    ++perSlot[slot - 1];
    for (int line = 0; line < 5; ++line) {
      const int w = wordOn(line);
      ASSERT_NE(w, -1) << "line " << line;
      ASSERT_EQ(w == answer, line == slot - 1) << "draw " << i << " line " << line;
    }
  }
  for (int n : perSlot) {
    EXPECT_GT(n, kDraws / 5 - kDraws / 20);
    EXPECT_LT(n, kDraws / 5 + kDraws / 20);
  }
}

// ---- Dictionary ---------------------------------------------------------------

struct DictionaryCase {
  const char* name;
  const char* keys;
  bool wordLine;      // row 21 holds the word
  bool row22, row23;  // the description's two rows
  int sign;           // 1 or 2: that sign's drawing; 0: no drawing at all
  bool prompt;        // the prompt of row 3, column 23 is still there
};

class DictionaryScreen : public testing::TestWithParam<DictionaryCase> {};

TEST_P(DictionaryScreen, ShowsTheHighlightedWordsSignAndDescription) {
  const DictionaryCase& c = GetParam();
  ScratchDir dir;
  stage(dir, kWords);
  writeSettings(dir, 1, 1000, 1);
  auto result = runProgram(dir, openEntry(3, 0) + c.keys);
  ASSERT_EQ(result.status, 0) << result.stderrText;
  auto inked = [](int x1, int x2, int y1, int y2) {
    return countColour(0, x1, x2, y1, y2, kHand) > 0;
  };
  EXPECT_EQ(inked(40, 639, 294, 307), c.wordLine);
  EXPECT_EQ(inked(8, 639, 308, 321), c.row22);
  EXPECT_EQ(inked(8, 639, 322, 335), c.row23);
  EXPECT_EQ(inked(184, 560, 42, 55), c.prompt);
  EXPECT_TRUE(inked(24, 136, 42, 55));  // "ESC to return."
  EXPECT_EQ(pixel(0, 250, 284), c.sign == 1 ? kHand : kBack);
  EXPECT_EQ(pixel(0, 250, 196), c.sign == 2 ? kHand : kBack);
  if (c.sign == 0) {
    EXPECT_FALSE(inked(170, 639, 60, 293));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DictionaryScreen,
    testing::Values(DictionaryCase{"firstDisplay", "", false, true, false, 1, true},
                    DictionaryCase{"upOnTheFirstWord", "key Up\nkey Home\nkey x\n", false, true,
                                   false, 1, true},
                    DictionaryCase{"longDescription", "key Down\n", true, true, true, 2, false},
                    DictionaryCase{"signNotLoaded", "key End\n", true, false, false, 0, false},
                    DictionaryCase{"backToTheFirst", "key End\nkey Home\n", true, true, false, 1,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
