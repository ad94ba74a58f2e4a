#include "widgets/lineedit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "kit/host.h"
#include "kit/kit.h"
#include "program_support.h"

namespace {

// One key press: an ASCII code, or 0 and an extended code.
struct KeyPress {
  uint8_t ascii;
  uint8_t extended;
};

std::vector<KeyPress> typed(const std::string& text) {
  std::vector<KeyPress> keys;
  for (char c : text) keys.push_back({static_cast<uint8_t>(c), 0});
  return keys;
}

constexpr KeyPress enter{kit::kEnter, 0};
constexpr KeyPress esc{kit::kEsc, 0};
constexpr KeyPress backspace{kit::kBackspace, 0};
constexpr KeyPress left{0, kit::kLeft};
constexpr KeyPress up{0, kit::kUp};

constexpr int kRow = 12;
constexpr int kColumn = 28;

std::vector<uint8_t> visualPage() {
  const uint8_t* p = kit::pagePixels(0);
  return {p, p + kit::kPageWidth * kit::kPageHeight};
}

// Runs editLine on a white page, handing in one key at each blocking read
// and keeping a picture of the page as it was at each of them.
class LineEditor : public testing::Test {
 protected:
  void SetUp() override {
    kit::setVideoMode(16);
    kit::setColor(kit::kWhite);
    kit::fillRect(0, 639, 0, 349);
    kit::setColor(kit::kBlack);
    scope_.host().setIdleHandler([this](kit::Idle kind, int64_t) {
      if (kind != kit::Idle::KeyBlock) return;
      pictures_.push_back(visualPage());
      ASSERT_FALSE(keys_.empty()) << "editLine wants more keys";
      kit::hostKey(keys_.front().ascii, keys_.front().extended);
      keys_.pop_front();
    });
  }

  int edit(char* buffer, int maxLength, bool numeric, const std::vector<KeyPress>& keys) {
    keys_.assign(keys.begin(), keys.end());
    return fp::editLine(kRow, kColumn, buffer, static_cast<int16_t>(maxLength), 0, numeric ? 1 : 0);
  }

  fptest::HeadlessScope scope_;
  std::deque<KeyPress> keys_;
  std::vector<std::vector<uint8_t>> pictures_;
};

struct EditCase {
  const char* name;
  const char* initial;
  int maxLength;
  bool numeric;
  std::vector<KeyPress> keys;
  int result;
  const char* text;
};

std::vector<KeyPress> operator+(std::vector<KeyPress> a, const std::vector<KeyPress>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class EditCases : public LineEditor, public testing::WithParamInterface<EditCase> {};

TEST_P(EditCases, LeavesTheTextAndTheEndingKey) {
  const EditCase& c = GetParam();
  char buffer[80] = {};
  std::strcpy(buffer, c.initial);
  EXPECT_EQ(edit(buffer, c.maxLength, c.numeric, c.keys), c.result);
  EXPECT_STREQ(buffer, c.text);
}

const std::string k30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";

INSTANTIATE_TEST_SUITE_P(
    Keys, EditCases,
    testing::Values(
        // Letters go upper case; digits, colon, backslash, stop and space as typed;
        // "{", "~", control codes and cursor keys are ignored.
        EditCase{"text", "", 24, false,
                 typed("ab1:\\. z{~") + std::vector<KeyPress>{{7, 0}, left, up, enter}, kit::kEnter,
                 "AB1:\\. Z"},
        EditCase{"textControlLimit", "", 24, false, typed("\x1d\x1e\x7a\x7b") + std::vector{enter},
                 kit::kEnter, "\x1eZ"},
        // Only digits and the stop in numeric mode.
        EditCase{"numeric", "", 4, true, typed("1a-. 5x9") + std::vector{enter}, kit::kEnter,
                 "1.59"},
        // A longer initial text is cut, and stays cut after ESC.
        EditCase{
            "cutThenEsc", k30.c_str(), 24, false, {esc}, kit::kEsc, "ABCDEFGHIJKLMNOPQRSTUVWX"},
        // A full field takes no more; Backspace makes room for one.
        EditCase{"full", "ABCDEFGHIJKLMNOPQRSTUVWX", 24, false,
                 typed("yz") + std::vector{backspace, enter}, kit::kEnter,
                 "ABCDEFGHIJKLMNOPQRSTUVW"},
        EditCase{"backspaceThenType", "15.0", 4, true,
                 std::vector{backspace, backspace} + typed("25") + std::vector{enter}, kit::kEnter,
                 "1525"},
        EditCase{"emptyBackspace", "", 4, true, {backspace, backspace, enter}, kit::kEnter, ""},
        // ESC keeps what was typed in the buffer; the caller decides.
        EditCase{"escKeepsTyping", "A", 24, false, typed("bc") + std::vector{esc}, kit::kEsc,
                 "ABC"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// What the field should look like: `text` and the cursor in colour 0 on white.
std::vector<uint8_t> expectedField(const std::string& text) {
  kit::setColor(kit::kWhite);
  kit::fillRect(0, 639, 0, 349);
  kit::setColor(kit::kBlack);
  kit::locateText(kRow, kColumn);
  kit::drawText(text + "_");
  return visualPage();
}

TEST_F(LineEditor, RedrawsOnlyWhenTheTextChanges) {
  char buffer[8] = "12";
  edit(buffer, 4, true,
       typed("a3") + std::vector{backspace, backspace, backspace, backspace, backspace, enter});
  // One picture before each key: 2 shown, a ignored, 3 typed, four
  // Backspaces (the last on an empty field), Enter.
  ASSERT_EQ(pictures_.size(), 8u);
  const std::vector<std::vector<uint8_t>> pictures = pictures_;
  EXPECT_EQ(pictures[0], expectedField("12"));
  EXPECT_EQ(pictures[1], pictures[0]);  // "a" drew nothing
  EXPECT_EQ(pictures[2], expectedField("123"));
  EXPECT_EQ(pictures[3], expectedField("12"));
  EXPECT_EQ(pictures[5], expectedField(""));
  EXPECT_EQ(pictures[6], pictures[5]);  // Backspace on an empty field drew nothing
  EXPECT_STREQ(buffer, "");
}

}  // namespace
