/*
 * Checks the delivered hands.dct from three sides. The HandsFile fixture splits the file into
 * lines and parses each strictly into pen commands, and its tests then examine sizes, coordinates,
 * duplicates and left-right symmetry on that parsed copy. A separate test loads the same file
 * through the program and counts the pixels it draws. The last one runs the generator twice and
 * compares the two outputs. Line k of the file stands for character code 32 + k, and every lookup
 * here relies on that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/state.h"
#include "data/tables.h"
#include "program_support.h"
#include "signs/shape.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  // Keeps a last line that has no newline, while a text that ends in one yields no extra empty
  // line: "a\n\nb" gives "a", "" and "b", and "a\n" gives just "a".
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

struct Command {
  bool move;
  int x;
  int y;
};

// A field as the delivered file writes it: a digit pair, a blank and a digit,
// or a minus and a digit.
bool wellFormedField(const std::string& f) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return f.size() == 2 && digit(f[1]) && (digit(f[0]) || f[0] == ' ' || f[0] == '-');
}

// The commands of one line, read strictly; false, with the fault, otherwise.
bool parse(const std::string& line, std::vector<Command>* commands, std::string* fault) {
  if (line.size() < 6) {
    *fault = "shorter than a header and a Z";
    return false;
  }
  // The first five characters are a header and are skipped unread. In "12345M1020-5 7Z" the M at 5
  // puts the fields at 6, giving a move to 10,20; the next command has no letter and starts at 10,
  // giving a line to -5,7; the Z at 14 ends the loop.
  size_t p = 5;
  while (p < line.size() && line[p] != 'Z') {
    bool move = line[p] == 'M';
    size_t at = move ? p + 1 : p;
    if (at + 4 > line.size()) {
      *fault = "a command cut short at " + std::to_string(p);
      return false;
    }
    std::string fx = line.substr(at, 2), fy = line.substr(at + 2, 2);
    if (!wellFormedField(fx) || !wellFormedField(fy)) {
      *fault = "a malformed field at " + std::to_string(at);
      return false;
    }
    commands->push_back({move, fp::readField(fx.c_str()), fp::readField(fy.c_str())});
    p = at + 4;
  }
  // Catches both a line that runs out without a Z, where p equals the size, and one with text
  // after its first Z.
  if (p + 1 != line.size()) {
    *fault = "no Z at the end of the line";
    return false;
  }
  return true;
}

class HandsFile : public testing::Test {
 protected:
  void SetUp() override {
    text_ = readFile(std::string(FP_SOURCE_DIR) + "/assets/hands.dct");
    lines_ = splitLines(text_);
    // Checked before any parsing, because a missing or extra line would shift every later shape to
    // the wrong code. A failed assertion here also keeps the test body from running, so the tests
    // can index up to code 128 freely.
    ASSERT_EQ(lines_.size(), 97u);
    for (size_t k = 0; k < lines_.size(); ++k) {
      std::string fault;
      std::vector<Command> c;
      ASSERT_TRUE(parse(lines_[k], &c, &fault)) << "code " << 32 + k << ": " << fault;
      commands_.push_back(c);
    }
  }
  // Takes a character of code 32 or above; 'A' is 65 and so reads entry 33.
  const std::vector<Command>& of(char c) const { return commands_[c - 32]; }

  std::string text_;
  std::vector<std::string> lines_;
  std::vector<std::vector<Command>> commands_;
};

TEST_F(HandsFile, FitsThePoolAndTheLineBuffer) {
  EXPECT_EQ(text_.back(), '\n');
  EXPECT_LE(text_.size() + 1, fp::kHandPoolBytes);
  // The split lines have lost their newline, so the 2 allows for it and one more byte.
  for (size_t k = 0; k < lines_.size(); ++k)
    EXPECT_LT(lines_[k].size() + 2, static_cast<size_t>(fp::kLineBufferBytes)) << "code " << 32 + k;
}

TEST_F(HandsFile, EveryShapeStartsWithAMoveAndStaysInTheWorkArea) {
  for (size_t k = 0; k < commands_.size(); ++k) {
    const auto& c = commands_[k];
    // A line of just a header and a Z parses to no commands, which is how a code without a shape
    // looks.
    if (c.empty()) continue;
    EXPECT_TRUE(c.front().move) << "code " << 32 + k;
    for (size_t i = 0; i < c.size(); ++i) {
      EXPECT_TRUE(c[i].x >= -9 && c[i].x <= 60 && c[i].y >= -9 && c[i].y <= 50)
          << "code " << 32 + k << " point " << i << ": " << c[i].x << "," << c[i].y;
      // A move straight after a move, or a line to where the pen already is,
      // is a byte spent on nothing.
      if (i > 0 && !c[i].move) {
        EXPECT_FALSE(c[i].x == c[i - 1].x && c[i].y == c[i - 1].y) << "code " << 32 + k;
      }
      if (i > 0 && c[i].move) {
        EXPECT_FALSE(c[i - 1].move) << "code " << 32 + k;
      }
    }
    EXPECT_FALSE(c.back().move) << "code " << 32 + k << " ends with a move";
  }
}

TEST_F(HandsFile, OnlyLettersAndDigitsDrawAndNoTwoAreAlike) {
  // The digits signed with a letter's handshape are drawn as that letter; no
  // other two shapes may be alike.
  const std::string twins = "0O2V6W9F";
  std::set<std::string> seen;
  for (int code = 32; code <= 128; ++code) {
    bool drawn = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
                 (code >= '0' && code <= '9');
    const auto& c = commands_[code - 32];
    EXPECT_EQ(!c.empty(), drawn) << "code " << code;
    if (drawn) {
      EXPECT_GE(c.size(), 20u) << "code " << code;
    }
    // Digits sit at even positions in the string, each followed by its letter. For '2' the find
    // gives 2, so its line must equal that of 'V' from column 5 on, past the header. The digit is
    // not added to the set, where it would collide with its letter; the letters, at odd positions,
    // take the other branch.
    size_t twin = twins.find(static_cast<char>(code));
    if (drawn && twin != std::string::npos && twin % 2 == 0) {
      EXPECT_EQ(lines_[code - 32].substr(5), lines_[twins[twin + 1] - 32].substr(5))
          << "code " << code;
    } else if (drawn) {
      EXPECT_TRUE(seen.insert(lines_[code - 32].substr(5)).second) << "code " << code;
    }
  }
}

TEST_F(HandsFile, TheLeftHandIsTheMirrorOfTheRight) {
  for (char upper = 'A'; upper <= 'Z'; ++upper) {
    const auto& right = of(upper);
    const auto& left = of(static_cast<char>(upper + 32));
    ASSERT_EQ(left.size(), right.size()) << upper;
    for (size_t i = 0; i < right.size(); ++i) {
      EXPECT_EQ(left[i].move, right[i].move) << upper << " " << i;
      // Mirrors about x = 20, so a point at 5 on the right hand is at 35 on the left.
      EXPECT_EQ(left[i].x, 40 - right[i].x) << upper << " " << i;
      EXPECT_EQ(left[i].y, right[i].y) << upper << " " << i;
    }
  }
}

TEST(HandsProgram, LoadsEveryLineAndDrawsEveryLetterAndDigit) {
  fptest::HeadlessScope kit;
  fptest::ScratchDir dir;
  dir.copyAsset("hands.dct");
  // The other dictionary files are left empty, so hands.dct is the one data file staged with
  // content.
  for (const char* name : {"mdict.dct", "mdict.def", "mdict.wds"}) dir.write(name, "");
  kit::setVideoMode(16);
  fp::loadDataFiles();
  EXPECT_EQ(fp::handLines.count, 97);
  kit::setWorld(-30, 70, -15, 60);
  fp::settings.handColor = 14;
  for (int code : {'A', 'M', 'Z', 'a', 'z', '0', '9'}) {
    kit::setPage(0);
    // Erased before each shape, so that the pixels counted belong to that shape alone.
    kit::erasePage();
    fp::drawShape(static_cast<int16_t>(code), 0);
    EXPECT_GT(fptest::countColour(0, 0, kit::kPageWidth - 1, 0, kit::kPageHeight - 1, 14), 300)
        << "code " << code;
  }
  fp::releaseDataFiles();
}

TEST(HandsGenerator, MakesTheSameFileEveryTime) {
  std::string tool = std::string(FP_BINARY_DIR) + "/tools/handgen/handgen";
  if (!std::ifstream(tool)) GTEST_SKIP() << "handgen is not built";
  fptest::ScratchDir dir;
  std::string source = std::string(FP_SOURCE_DIR) + "/assets/src/hands";
  for (const char* out : {"one.dct", "two.dct"})
    ASSERT_EQ(std::system((tool + " " + source + " " + (dir.path() / out).string()).c_str()), 0);
  std::string one = dir.read("one.dct");
  // Two empty outputs would also compare equal, so one must be shown to have content.
  EXPECT_FALSE(one.empty());
  EXPECT_EQ(one, dir.read("two.dct"));
}

}  // namespace
