// The delivered sign dictionary (assets/mdict.dct, mdict.def, mdict.wds):
// the rules the dictionary screen and the word quiz rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/tables.h"
#include "program_support.h"
#include "signs/shape.h"

namespace {

std::vector<std::string> assetLines(const std::string& name) {
  std::ifstream in(std::string(FP_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SignFiles : public testing::Test {
 protected:
  std::vector<std::string> drawings = assetLines("mdict.dct");
  std::vector<std::string> descriptions = assetLines("mdict.def");
  std::vector<std::string> words = assetLines("mdict.wds");
};

TEST_F(SignFiles, WordsNameSignsAndEverySignHasAWord) {
  ASSERT_FALSE(words.empty());
  ASSERT_LE(words.size(), static_cast<size_t>(fp::kWordListCapacity));
  ASSERT_LE(drawings.size(), 176u);
  ASSERT_EQ(drawings.size(), descriptions.size());
  std::set<int> used;
  std::string previous;
  for (const std::string& line : words) {
    SCOPED_TRACE(line);
    fp::WordEntry e;
    fp::parseWordLine((line + "\n").c_str(), &e);
    std::string text = e.text;
    // What the program reads must be the whole quoted word.
    EXPECT_EQ(line, "\"" + text + "\"," + std::to_string(e.signNumber));
    EXPECT_GE(text.size(), 1u);
    EXPECT_LE(text.size(), static_cast<size_t>(fp::kWordTextMax));
    for (char c : text)
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == ' ' || c == '-' || c == '\'') << c;
    EXPECT_LT(previous, text) << "the list must be in order; the program does not sort";
    previous = text;
    EXPECT_GE(e.signNumber, 1);
    EXPECT_LE(e.signNumber, static_cast<int>(drawings.size()));
    used.insert(e.signNumber);
  }
  for (int n = 1; n <= static_cast<int>(drawings.size()); ++n)
    EXPECT_TRUE(used.count(n)) << "sign " << n;
}

TEST_F(SignFiles, PoolsHoldEverything) {
  size_t first = 1, second = 1, defs = 0;  // the shape pools keep one terminator
  for (size_t i = 0; i < drawings.size(); ++i) {
    (i < static_cast<size_t>(fp::kSignPool1Lines) ? first : second) += drawings[i].size() + 1;
    EXPECT_LT(drawings[i].size() + 2, static_cast<size_t>(fp::kLineBufferBytes))
        << "sign " << i + 1;
  }
  for (const std::string& d : descriptions) defs += d.size() + 2;  // line end and terminator
  EXPECT_LE(first, fp::kSignPoolBytes);
  EXPECT_LE(second, fp::kSignPoolBytes);
  EXPECT_LE(defs, fp::kDefinitionPoolBytes);
}

// Every command is a move or a draw with two-character fields, the first is
// a move, the path ends in "Z", and every point lies in the part of the work
// area that both the dictionary and the word quiz leave free.
TEST_F(SignFiles, PathsAreWellFormedAndInsideTheDrawingArea) {
  for (size_t i = 0; i < drawings.size(); ++i) {
    SCOPED_TRACE("sign " + std::to_string(i + 1));
    const std::string& path = drawings[i];
    ASSERT_GT(path.size(), 10u);
    ASSERT_EQ(path.back(), 'Z');
    EXPECT_EQ(path[5], 'M');
    size_t at = 5;
    int points = 0;
    while (at < path.size() - 1) {
      if (path[at] == 'M') ++at;
      ASSERT_LE(at + 4, path.size() - 1) << "a command runs into the terminator";
      for (size_t k = at; k < at + 4; ++k)
        ASSERT_TRUE(path[k] == ' ' || path[k] == '-' || isdigit(path[k]));
      int x = fp::readField(&path[at]), y = fp::readField(&path[at + 2]);
      EXPECT_TRUE(x >= -9 && x <= 69 && y >= 4 && y <= 52) << x << "," << y;
      at += 4;
      ++points;
    }
    EXPECT_EQ(at, path.size() - 1);
    EXPECT_GE(points, 2);
  }
}

// The dictionary breaks a description after character 78 with no word wrap:
// a longer one must have a blank at 78 and a word starting at 79, and fit in
// two rows.
TEST_F(SignFiles, DescriptionsBreakBetweenWords) {
  for (size_t i = 0; i < descriptions.size(); ++i) {
    const std::string& d = descriptions[i];
    SCOPED_TRACE("sign " + std::to_string(i + 1) + ": " + d);
    ASSERT_FALSE(d.empty());
    EXPECT_NE(d.back(), ' ');
    if (d.size() <= 78) continue;
    EXPECT_EQ(d[77], ' ');
    EXPECT_NE(d[78], ' ');
    EXPECT_LE(d.size(), 2u * 78);
  }
}

// The program itself loads every line: nothing is dropped at a pool's end.
TEST_F(SignFiles, TheProgramLoadsAllOfThem) {
  fptest::ScratchDir dir;
  for (const char* name : {"mdict.dct", "mdict.def", "mdict.wds"}) dir.copyAsset(name);
  dir.write("hands.dct", "");
  fp::loadDataFiles();
  EXPECT_EQ(fp::signLines.count, static_cast<int>(drawings.size()));
  EXPECT_EQ(fp::definitionLines.count, static_cast<int>(descriptions.size()));
  EXPECT_EQ(fp::wordCount, static_cast<int>(words.size()));
  fp::releaseDataFiles();
}

}  // namespace
