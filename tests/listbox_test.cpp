/*
 * Drives the list box with key codes and checks each move twice: in the box's firstVisible and
 * selectedIndex, and in the pixels drawn on the visual page. A test first calls setUpList, which
 * fills the word list and draws the box, then sends keys through press and compares with expectAt
 * or with pixel counts. The word list, its count and the colour settings are program globals, so
 * the fixture sets them for each test and empties the words afterwards.
 */
#include "widgets/listbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/tables.h"
#include "kit/kit.h"
#include "program_support.h"
#include "shared/settings.h"

namespace {

using fptest::countColour;

// These three differ from each other and from white, 15, so counting one colour on a row tells
// bar, plain text and selected text apart.
constexpr int kHand = kit::kYellow;
constexpr int kBack = kit::kBlue;
constexpr int kBar = kit::kMagenta;

// Key codes as the owner hands them in.
using kit::kDown, kit::kEnd, kit::kHome, kit::kPgDn, kit::kPgUp, kit::kUp;

// The dictionary's list over a word list of `count` words "w0", "w1", ...,
// drawn on the visual page over an empty work area on the hidden page.
class ListBoxTest : public testing::Test {
 protected:
  void setUpList(int count) {
    kit::setVideoMode(16);
    kit::setHiddenPage(1);
    kit::setPage(1);
    kit::setColor(kBack);
    kit::fillRect(0, 639, 0, 349);
    kit::setPage(0);
    kit::restoreRect(0, 639, 0, 349);
    fp::settings.backColor = kBack;
    fp::settings.handColor = kHand;
    fp::wordCount = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
      std::snprintf(fp::wordList[i].text, sizeof fp::wordList[i].text, "w%d", i);
    }
    // Text starts at row 6, column 4, with 12 visible lines; the outline spans x 20 to 160 and y
    // 70 to 260. At 14 pixels a row the lines cover y 84 to 251, inside the outline.
    fp::listInit(&list_, 6, 4, 16, 12, count, 20, 160, 70, 260);
    kit::setColor(kHand);
    fp::listShow(&list_);
  }
  void TearDown() override {
    std::memset(fp::wordList, 0, sizeof fp::wordList);
    fp::wordCount = 0;
  }

  void press(const std::vector<int>& keys) {
    for (int k : keys) fp::listKey(&list_, k);
  }

  // Pixels of `colour` on the list's screen row `row` (0 = the first line).
  static int onRow(int row, int colour) {
    const int y = 14 * (6 + row);
    // Characters are 8 pixels wide, so 16 columns from column 4 cover x 32 to 159; row 2 covers y
    // 112 to 125.
    return countColour(0, 32, 159, y, y + 13, colour);
  }

  void expectAt(int first, int selected) {
    EXPECT_EQ(list_.firstVisible, first);
    EXPECT_EQ(list_.selectedIndex, selected);
    // The bar is on the selected line and on no other.
    for (int row = 0; row < 12; ++row) {
      EXPECT_EQ(onRow(row, kBar) > 0, row == selected - first) << "row " << row;
    }
  }

  fptest::HeadlessScope kit_;
  fp::ListBox list_;
};

TEST_F(ListBoxTest, PageDownWalksWindowAndHighlightToTheLastFullPage) {
  setUpList(280);
  expectAt(0, 0);
  // After 22 pages the window starts at 264. The next key can move it only to 280 - 12 = 268,
  // while the highlight still goes a full 12 to 276; one more stops at the last item, 279.
  for (int page = 1; page <= 22; ++page) {
    press({kPgDn});
    expectAt(12 * page, 12 * page);
  }
  press({kPgDn});
  expectAt(268, 276);
  press({kPgDn});
  expectAt(268, 279);
  press({kDown});  // past the last item
  expectAt(268, 279);
}

struct MoveCase {
  const char* name;
  std::vector<int> keys;
  int first;
  int selected;
};

class ListBoxMoves : public ListBoxTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(ListBoxMoves, KeepTheHighlightOnScreen) {
  setUpList(280);
  press(GetParam().keys);
  expectAt(GetParam().first, GetParam().selected);
}

std::vector<int> repeat(int key, int n) { return std::vector<int>(n, key); }

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Sixteen Downs leave the window at 5 and the highlight at 16. Twelve Ups then pull the window
// along to 4; six stop at 10 without moving it. The ignored codes follow one Down, so a reset to
// the first item would show.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxMoves,
    testing::Values(
        MoveCase{"upOnTheFirst", {kUp}, 0, 0},
        MoveCase{"downInsideTheWindow", repeat(kDown, 11), 0, 11},
        MoveCase{"downOffTheBottomScrollsOne", repeat(kDown, 12), 1, 12},
        MoveCase{"upOffTheTopScrollsOne", concat(repeat(kDown, 16), repeat(kUp, 12)), 4, 4},
        MoveCase{"downThenUpStaysInTheWindow", concat(repeat(kDown, 16), repeat(kUp, 6)), 5, 10},
        MoveCase{"pageUpFromFiveAndTen", concat(concat(repeat(kDown, 16), repeat(kUp, 6)), {kPgUp}),
                 0, 0},
        MoveCase{"endShowsTheLastFullPage", {kEnd}, 268, 279},
        MoveCase{"homeAfterEnd", {kEnd, kHome}, 0, 0},
        MoveCase{"otherCodesDoNothing", {kDown, 0, 59, 75, 77, 82, 83}, 0, 1},
        MoveCase{"onlyTheLowByteCounts", {256 + kDown}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, ShortListDrawsOnlyItsItemsAndNeverScrolls) {
  setUpList(5);
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(onRow(row, kHand) + onRow(row, 15) > 0, row < 5) << "row " << row;
  }
  for (int key : {kEnd, kPgDn, kDown}) {
    press({key});
    expectAt(0, 4);
  }
  press({kPgUp});
  expectAt(0, 0);
}

TEST_F(ListBoxTest, UnhandledKeysAndUpOnTheFirstLeaveThePageAsItWas) {
  setUpList(30);
  const uint8_t* page = kit::pagePixels(0);
  // A copy is needed because page points at the live pixels, which are read again after the keys.
  const std::vector<uint8_t> before(page, page + 640 * 350);
  press({0, 59, 75, 77, 13, kUp});
  EXPECT_EQ(std::vector<uint8_t>(page, page + 640 * 350), before);
}

TEST_F(ListBoxTest, ShowDrawsTheOutlineAndTheHighlightedTextInWhite) {
  setUpList(30);
  EXPECT_EQ(fptest::pixel(0, 20, 150), kHand);  // outline, left edge
  EXPECT_EQ(fptest::pixel(0, 90, 260), kHand);  // outline, bottom edge
  EXPECT_GT(onRow(0, 15), 0);                   // the selected text
  EXPECT_EQ(onRow(1, 15), 0);
  EXPECT_GT(onRow(1, kHand), 0);
  EXPECT_EQ(kit::getColor(), kHand);  // the owner's colour is kept
  press({kDown});
  EXPECT_GT(onRow(0, kHand), 0);  // unhighlighted in the hand colour
  EXPECT_EQ(onRow(0, 15), 0);
}

}  // namespace
