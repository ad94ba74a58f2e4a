/*
 * Checks the main frame, the menu bar with its pull-downs, and the exit prompt by the colours of
 * single pixels. The frame and the rejected menu numbers are tested by calling the drawing code
 * directly on a headless screen. The other tests stage the program in a scratch directory, build a
 * script of keys, clicks, waits and expected pixels, and let runProgram play it; kSettle comes
 * first, and the File pull-down is then open. Script lines run in order and each starts from the
 * state the last one left, so an inserted key shifts what later lines must expect.
 */
#include "menus/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "program_support.h"
#include "screen/frame.h"
#include "shared/program_state.h"
#include "shared/settings.h"

namespace {

using fptest::kSettle;
using fptest::pixel;
using fptest::runProgram;
using fptest::ScratchDir;
using fptest::stageProgram;

// The empty screen, drawn straight by drawMainFrame.
class MainFrame : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    kit::setVideoMode(16);
    kit::setHiddenPage(1);
    // The screen state is a global: clearing it keeps values of an earlier test out of the
    // menuBarTop and workAreaTop checks. Only the fields set here are given to drawMainFrame.
    fp::screen = fp::Screen{};
    fp::screen.hiddenPage = 1;
    fp::screen.maxX = 639;
    fp::screen.maxY = 349;
    fp::screen.fontHeight = 14;
    fp::settings.backColor = static_cast<int16_t>(GetParam());
    fp::drawMainFrame(0);
  }
  fptest::HeadlessScope kit_;
};

TEST_P(MainFrame, MatchesTheFrameTable) {
  const int back = GetParam();
  struct Point {
    int x, y, colour;
  };
  const std::vector<Point> points = {
      {0, 0, 8},     {639, 349, 8},    {0, 200, 8},     {639, 200, 8}, {320, 349, 8}, {1, 1, 7},
      {2, 100, 7},   {638, 348, 7},    {637, 200, 7},   {300, 2, 7},   {3, 3, 0},     {100, 38, 0},
      {100, 346, 0}, {3, 200, 0},      {4, 200, 0},     {635, 200, 0}, {636, 200, 0}, {40, 10, 1},
      {613, 20, 1},  {26, 4, 1},       {5, 4, 7},       {25, 20, 7},   {614, 4, 7},   {634, 20, 7},
      {100, 21, 0},  {5, 22, 15},      {5, 37, 15},     {7, 23, 0},    {95, 23, 15},  {634, 37, 15},
      {5, 39, back}, {634, 345, back}, {320, 200, back}};
  for (const Point& p : points) {
    EXPECT_EQ(pixel(1, p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  EXPECT_EQ(kit::activePage(), 0);
  EXPECT_EQ(fp::screen.menuBarTop, 22);
  EXPECT_EQ(fp::screen.workAreaTop, 39);
  // The visual page is left as it was.
  EXPECT_EQ(fptest::countColour(0, 0, 639, 0, 349, 0), 640 * 350);
}

INSTANTIATE_TEST_SUITE_P(BackColours, MainFrame, testing::Values(1, 0));

TEST(MenuBar, SelectedBeyondTheTableDrawsNothing) {
  fptest::HeadlessScope kit;
  kit::setVideoMode(16);
  // Neither -6 nor 6 selects one of the six menus, so the call must return -1 and leave the page
  // in colour 0.
  EXPECT_EQ(fp::runMenuBar(fp::menuBarTable, -6, 6), -1);
  EXPECT_EQ(fp::runMenuBar(fp::menuBarTable, 6, 7), -1);
  EXPECT_EQ(fptest::countColour(0, 0, 639, 0, 349, 0), 640 * 350);
}

// The bottom follows from the number of entries, 16 pixels each: 40 + 16 * 5 = 120 for File and 40
// + 16 * 6 = 136 for Options. A menu that gains an entry needs a new bottom here.
struct BoxCase {
  const char* keys;  // from the File pull-down
  int left, right, bottom;
};

class PullDownBox : public testing::TestWithParam<BoxCase> {};

// Outline in colour 0 (left..right-2, top..bottom-1), shadow in 8 (the row
// below from left+2, two columns at the right from top+2).
TEST_P(PullDownBox, HasItsOutlineAndShadow) {
  const BoxCase& c = GetParam();
  ScratchDir dir;
  stageProgram(dir);
  std::string script = kSettle + c.keys;
  // Appends to the script, so these checks run after the case's keys have opened its menu.
  auto expect = [&](int x, int y, int colour) {
    script += "expect-pixel " + std::to_string(x) + " " + std::to_string(y) + " " +
              std::to_string(colour) + "\n";
  };
  expect(c.left, 40, 0);
  expect(c.right - 2, 50, 0);
  expect(c.left + 5, c.bottom - 1, 0);
  expect(c.left + 2, c.bottom, 8);
  expect(c.right, c.bottom, 8);
  expect(c.right, 41, 8);
  expect(c.right, 40, 1);  // the shadow starts two rows down
  expect(c.left + 1, c.bottom, 1);
  expect(c.right + 1, 60, 1);
  expect(c.left - 1, 60, 1);
  expect(c.left + 5, c.bottom + 1, 1);
  auto result = runProgram(dir, script);
  EXPECT_EQ(result.status, 0) << result.stderrText;
}

// Left from File, the first menu, wraps round to the last one, at 541.
INSTANTIATE_TEST_SUITE_P(
    Menus, PullDownBox,
    testing::Values(BoxCase{"", 6, 177, 120}, BoxCase{"key Right\n", 92, 193, 72},
                    BoxCase{"key Right 2\n", 191, 303, 72}, BoxCase{"key Right 3\n", 301, 427, 56},
                    BoxCase{"key Right 4\n", 426, 544, 136}, BoxCase{"key Left\n", 541, 633, 72}));

// The entry of `menu` at `index` is shown highlighted (black bar).
std::string expectHighlighted(int x, int index, bool on) {
  // Entries are 16 pixels apart from y 40, so index 4 is probed at y 104. The caller's x must lie
  // inside the box of the menu that is open.
  const int y = 39 + index * 16 + 1;
  return "expect-pixel " + std::to_string(x) + " " + std::to_string(y) + " " + (on ? "0" : "15") +
         "\n";
}

TEST(PullDown, KeysMoveTheHighlight) {
  ScratchDir dir;
  stageProgram(dir);
  std::string script = kSettle;
  // The highlight wraps at both ends: two Ups from entry 1 give 0, then 4. Space on the last entry
  // lands on the first and Backspace there returns to the last, as Down and Up would.
  script += expectHighlighted(8, 0, true);
  script += "key Down\n" + expectHighlighted(8, 1, true) + expectHighlighted(8, 0, false);
  script += "key Up\nkey Up\n" + expectHighlighted(8, 4, true);  // cyclic
  script += "key Home\n" + expectHighlighted(8, 0, true);
  script += "key PgDn\n" + expectHighlighted(8, 4, true);
  script += "key Space\n" + expectHighlighted(8, 0, true);
  script += "key Backspace\n" + expectHighlighted(8, 4, true);
  script += "key PgUp\n" + expectHighlighted(8, 0, true);
  script += "key e\n" + expectHighlighted(8, 4, true);  // moves, runs nothing
  script += "key p\n" + expectHighlighted(8, 3, true);
  script += "key s\n" + expectHighlighted(8, 2, true);
  // The keypad gives cursor codes: the menus switch Num Lock off.
  script += "key Kp8\n" + expectHighlighted(8, 1, true);
  // An unhandled key redraws the pull-down with the remembered entry (0).
  script += "key F1\n" + expectHighlighted(8, 0, true) + expectHighlighted(8, 1, false);
  script += "key z\n" + expectHighlighted(8, 0, true);
  script += "key Esc\nkey y\n";
  auto result = runProgram(dir, script);
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_EQ(result.exitStatus, 0);
}

TEST(PullDown, OptionsEntriesAreReachedByTheirFirstLetters) {
  ScratchDir dir;
  stageProgram(dir);
  std::string script = kSettle + "key Right 4\n";
  // The letters are ordered so that each one moves the highlight: r goes from entry 0 to 1, and so
  // on to e for 5. The final t returns to entry 0, hence the modulo.
  const char* letters = "rdhbet";
  for (int i = 0; i < 6; ++i) {
    script += std::string("key ") + letters[i] + "\n" + expectHighlighted(430, (i + 1) % 6, true);
  }
  auto result = runProgram(dir, script);
  EXPECT_EQ(result.status, 0) << result.stderrText;
}

TEST(PullDown, MouseClicksSelectRunAndSwitch) {
  ScratchDir dir;
  stageProgram(dir);
  std::string script = kSettle;
  // Entry 2 covers y 72 to 87, so a click at 80 picks it. The next two clicks must leave it
  // highlighted, while x 176 is already in the shadow and still selects by its height.
  script += "click 50 80\n" + expectHighlighted(8, 2, true);   // a first click only moves
  script += "click 50 119\n" + expectHighlighted(8, 2, true);  // bottom outline: nothing
  script += "click 50 120\n" + expectHighlighted(8, 2, true);  // shadow row: nothing
  script += "click 176 50\n" + expectHighlighted(8, 0, true);  // shadow columns select
  script += "click 60 30\n" + expectHighlighted(8, 0, true);   // own title: nothing
  script += "click 200 30\nexpect-pixel 195 23 0\nexpect-pixel 7 23 15\n";  // Quiz
  script += expectHighlighted(195, 0, true);
  script += "click 620 30\n" + expectHighlighted(545, 0, true);  // Help
  auto result = runProgram(dir, script);
  EXPECT_EQ(result.status, 0) << result.stderrText;
}

struct ExitCase {
  const char* name;
  bool mouse;
  const char* answer;
  bool exits;
};

class ExitPrompt : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitPrompt, AnswersEndOrReturn) {
  const ExitCase& c = GetParam();
  ScratchDir dir;
  stageProgram(dir);
  replay::ReplayOptions options;
  options.mouse = c.mouse;
  // The prompt's frame: 210..430 by 120..198 with the buttons, ..170 without.
  std::string script = kSettle + "key Esc\nexpect-pixel 210 130 0\nexpect-pixel 300 140 15\n";
  // With a mouse the taller frame is still white at y 190 and holds the button borders. Without
  // one, y 171 is already shadow and y 176 is background again.
  script += c.mouse ? "expect-pixel 300 190 15\nexpect-pixel 240 176 0\nexpect-pixel 290 168 0\n"
                      "expect-pixel 350 184 0\nexpect-pixel 320 176 15\n"
                    : "expect-pixel 300 171 8\nexpect-pixel 240 176 1\n";
  // The run ends at the first idle point once the script is used up: the
  // wait lets the answer's flash and its consequences happen first. Without
  // a mouse a yes has no idle point before the end.
  script += c.answer;
  if (c.mouse || !c.exits) script += "wait 300\n";
  // After a refusal the background must be back where the prompt stood, with the File pull-down on
  // its first entry.
  if (!c.exits) script += "expect-pixel 300 150 1\n" + expectHighlighted(8, 0, true);
  auto result = runProgram(dir, script, options);
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_EQ(result.exited, c.exits);
  // The settings file doubles as proof of the way out: it must appear after a yes and be absent
  // after a no.
  EXPECT_EQ(dir.exists("palvrd.ini"), c.exits);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitPrompt,
    testing::Values(ExitCase{"yKey", true, "key y\n", true},
                    ExitCase{"upperY", false, "key Y\n", true},
                    ExitCase{"nKey", true, "key n\n", false},
                    ExitCase{"escKey", false, "key Esc\n", false},
                    ExitCase{"otherKeysIgnored", false, "key x\nkey Enter\nkey Up\nkey N\n", false},
                    ExitCase{"clickYesBorder", true, "click 240 168\n", true},
                    ExitCase{"clickNo", true, "click 375 176\n", false},
                    ExitCase{"clickBetweenIgnored", true, "click 320 176\nkey n\n", false}),
    [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// With a mouse the chosen button shows inverted for two ticks, then in its
// own look for two more, before the prompt closes.
TEST(ExitPromptButtons, TheChosenOneFlashesInvertedThenBack) {
  ScratchDir dir;
  stageProgram(dir);
  // The click lands on No, so only that button turns black while Yes stays white. The first wait
  // ends in the second phase of the flash, the next one after the prompt has closed.
  auto result = runProgram(dir, kSettle +
                                    "key Esc\nwait 100\nclick 375 176\n"
                                    "expect-pixel 355 170 0\nexpect-pixel 260 170 15\n"
                                    "wait 120\nexpect-pixel 355 170 15\n"
                                    "wait 200\nexpect-pixel 355 170 1\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_FALSE(result.exited);
}

TEST(PullDown, FileExitEntryAsksToo) {
  ScratchDir dir;
  stageProgram(dir);
  // A no returns to the pull-down with Exit still highlighted, so Enter alone opens the prompt the
  // second time.
  auto result =
      runProgram(dir, kSettle + "key e\nkey Enter\nexpect-pixel 210 130 0\nkey n\nwait 300\n" +
                          expectHighlighted(8, 4, true) + "key Enter\nkey y\nwait 300\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_TRUE(result.exited);
}

// Whatever was opened, the hidden page is the empty screen again.
TEST(HiddenPage, HoldsTheEmptyScreenAfterMenusAndBoxes) {
  ScratchDir dir;
  stageProgram(dir);
  auto start = runProgram(dir, "");
  ASSERT_FALSE(start.exited);
  const uint8_t* hidden = kit::pagePixels(1);
  // The empty screen is copied because the second run draws on the same pages. Both runs must stop
  // without exiting, so that the hidden page is compared while the program is still at its menus.
  std::vector<uint8_t> empty(hidden, hidden + kit::kPageWidth * kit::kPageHeight);
  auto result = runProgram(dir, kSettle +
                                    "key Right\nkey Down\nkey Right 3\nkey Esc\nkey n\nkey F2\n"
                                    "click 450 30\nkey Left 4\n");
  ASSERT_FALSE(result.exited) << result.stderrText;
  hidden = kit::pagePixels(1);
  EXPECT_TRUE(std::equal(empty.begin(), empty.end(), hidden));
}

}  // namespace
