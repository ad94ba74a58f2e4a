#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/tables.h"
#include "data/textfile.h"
#include "program_support.h"

namespace {

using fptest::ScratchDir;

struct WordCase {
  const char* line;
  const char* text;
  int16_t signNumber;
};

class WordLine : public testing::TestWithParam<WordCase> {};

TEST_P(WordLine, ParsesLikeTheTokeniser) {
  fp::WordEntry e;
  fp::parseWordLine(GetParam().line, &e);
  EXPECT_STREQ(e.text, GetParam().text);
  EXPECT_EQ(e.signNumber, GetParam().signNumber);
  EXPECT_EQ(e.text[14], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WordLine,
    testing::Values(WordCase{"\"HELLO\",12\n", "HELLO", 12},
                    WordCase{"\"ABCDEFGHIJKLMN\",12\n", "ABCDEFGHIJKLMN", 12},
                    WordCase{"\"ABCDEFGHIJKLMNOPQ\",3\n", "ABCDEFGHIJKLMN", 3},  // cut at 14
                    WordCase{"\"NOCOMMA\"\n", "NOCOMMA\"", 0},  // newline is the last character
                    WordCase{",,\"LEAD\",,7\n", "LEAD", 7},
                    WordCase{"\"SIGN\",  -5x\n", "SIGN", -5},
                    WordCase{"\"PLUS\", +42\n", "PLUS", 42},
                    WordCase{"\"BIG\",70000\n", "BIG", 4464},  // kept in 16 bits
                    WordCase{"\"NONE\",\n", "NONE", 0},
                    WordCase{"\n", "", 0},  // a field of one character: an empty word
                    WordCase{",,,", "", 0}, WordCase{"", "", 0}));

// hands.dct, mdict.dct, mdict.def and mdict.wds of the given contents.
void writeData(const ScratchDir& dir, const std::string& hands, const std::string& signs,
               const std::string& defs, const std::string& words) {
  dir.write("hands.dct", hands);
  dir.write("mdict.dct", signs);
  dir.write("mdict.def", defs);
  dir.write("mdict.wds", words);
}

std::string numberedLines(int count, const char* prefix) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(prefix) + std::to_string(i) + "Z\n";
  return s;
}

class Loader : public testing::Test {
 protected:
  void TearDown() override { fp::releaseDataFiles(); }
  fptest::HeadlessScope kit_;
  ScratchDir dir_;
};

TEST_F(Loader, PacksShapeLinesWithoutTerminatorsAndSplitsSignsAfterLine84) {
  writeData(dir_, "H0000Z\r\nH0001Z\r\n", numberedLines(100, "S"), "first\n\nthird", "");
  fp::loadDataFiles();
  ASSERT_EQ(fp::handLines.count, 2);
  // CR LF reads as one newline; lines follow each other with no gap.
  EXPECT_EQ(std::string(fp::handPool.start), "H0000Z\nH0001Z\n");
  EXPECT_EQ(fp::handLines.line[1], fp::handPool.start + 7);

  ASSERT_EQ(fp::signLines.count, 100);
  EXPECT_EQ(fp::signLines.line[84],
            fp::signPool1.start + fp::signPool1.fill - std::strlen("S84Z\n"));
  EXPECT_EQ(fp::signLines.line[85], fp::signPool2.start);
  EXPECT_EQ(std::string(fp::signLines.line[85], 5), "S85Z\n");

  // Descriptions are terminated strings of their own, newline included.
  ASSERT_EQ(fp::definitionLines.count, 3);
  EXPECT_STREQ(fp::definitionLines.line[0], "first\n");
  EXPECT_STREQ(fp::definitionLines.line[1], "\n");
  EXPECT_STREQ(fp::definitionLines.line[2], "third");
  EXPECT_EQ(fp::definitionLines.line[1], fp::definitionPool.start + 7);
  EXPECT_EQ(fp::wordCount, 0);
}

TEST_F(Loader, StoresNothingBeyondTablesAndPools) {
  std::string hugeLine(5000, '7');  // read as three lines of at most 1999
  writeData(dir_, numberedLines(150, "H") + hugeLine, hugeLine + "\n" + numberedLines(300, "S"),
            std::string(300, 'd') + "\n" + numberedLines(500, "D"), numberedLines(1000, "\"W"));
  fp::loadDataFiles();
  EXPECT_EQ(fp::handLines.count, 100);
  EXPECT_EQ(fp::signLines.count, 176);
  EXPECT_EQ(fp::definitionLines.count, 176);
  EXPECT_EQ(fp::wordCount, 280);
  EXPECT_LE(fp::handPool.fill + 1, fp::handPool.capacity);
  EXPECT_STREQ(fp::wordList[279].text, "W279Z");
}

TEST_F(Loader, StopsAtTheFirstLineThatNoLongerFitsItsPool) {
  // 17 lines of 1999 bytes fill 33983 bytes: the 17th no longer fits 33400.
  std::string line(1998, 'x');
  std::string hands;
  for (int i = 0; i < 20; ++i) hands += line + "\n";
  writeData(dir_, hands, "", "", "");
  fp::loadDataFiles();
  EXPECT_EQ(fp::handLines.count, 16);
  EXPECT_EQ(fp::handPool.fill, 16u * 1999u);
  EXPECT_EQ(fp::handPool.start[fp::handPool.fill], '\0');
}

TEST_F(Loader, EmptyFilesGiveEmptyTables) {
  writeData(dir_, "", "", "", "");
  fp::loadDataFiles();
  EXPECT_EQ(fp::handLines.count, 0);
  EXPECT_EQ(fp::handLines.line[0], fp::handPool.start);
  EXPECT_STREQ(fp::handLines.line[0], "");
  EXPECT_EQ(fp::wordCount, 0);
}

TEST(TextFileReader, FoldsCrLfAndKeepsLoneCr) {
  ScratchDir dir;
  dir.write("t.txt", "a\r\nb\rc\r\n\r");
  fp::TextFile f;
  ASSERT_TRUE(f.open("t.txt"));
  char buffer[16];
  ASSERT_EQ(f.readBlock(buffer, sizeof buffer), 7u);
  EXPECT_EQ(std::string(buffer, 7), "a\nb\rc\n\r");
  EXPECT_FALSE(f.open("missing.txt"));
}

// A file is read a buffer at a time (4096 bytes): a CR LF split between two
// reads, a CR that ends a read and lines longer than a read come out of the
// file as they do from the same bytes in memory.
TEST(TextFileReader, ReadsAFileAsItsBytesInMemory) {
  const std::string a4095(4095, 'a');
  struct Case {
    const char* name;
    std::string text;
    std::string read;  // CR LF folded
  } cases[] = {
      {"crlf_across_reads", a4095 + "\r\nb\r\n", a4095 + "\nb\n"},
      {"cr_ends_a_read", a4095 + "\rb", a4095 + "\rb"},
      {"crcrlf_across_reads", a4095 + "\r\r\n", a4095 + "\r\n"},
      {"long_lines", std::string(9000, 'x') + "\n\r\r\n" + std::string(5000, 'y'),
       std::string(9000, 'x') + "\n\r\n" + std::string(5000, 'y')},
      {"lone_cr_last", "a\r", "a\r"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.write("t.txt", c.text);
    for (bool fromFile : {true, false}) {
      fp::TextFile lines, block;
      if (fromFile) {
        ASSERT_TRUE(lines.open("t.txt"));
        ASSERT_TRUE(block.open("t.txt"));
      } else {
        lines.openBytes(c.text.data(), c.text.size());
        block.openBytes(c.text.data(), c.text.size());
      }
      std::string got;
      char line[2000];
      while (lines.readLine(line, sizeof line)) got += line;
      EXPECT_EQ(got, c.read) << (fromFile ? "file" : "bytes");
      std::string all(c.text.size() + 1, '-');
      all.resize(block.readBlock(all.data(), all.size()));
      EXPECT_EQ(all, c.read) << (fromFile ? "file" : "bytes");
    }
  }
}

// The loader reports the first file that does not open; the files before it
// stay loaded, and nothing after it is read.
TEST(DataFailures, NameTheFileThatDidNotOpen) {
  const std::pair<fp::DataFile, fp::DataFailure> cases[] = {
      {fp::DataFile::hands, fp::DataFailure::handsFile},
      {fp::DataFile::signs, fp::DataFailure::signsFile},
      {fp::DataFile::definitions, fp::DataFailure::definitionsFile},
      {fp::DataFile::words, fp::DataFailure::wordsFile},
  };
  const std::string text = "L0000Z\n";
  for (const auto& [missing, failure] : cases) {
    SCOPED_TRACE(fp::dataFileName(missing));
    std::vector<fp::DataFile> opened;
    EXPECT_EQ(fp::readDataFiles([&](fp::DataFile which, fp::TextFile& file) {
                opened.push_back(which);
                if (which == missing) return false;
                file.openBytes(text.data(), text.size());
                return true;
              }),
              failure);
    EXPECT_EQ(opened.back(), missing);
    EXPECT_EQ(static_cast<int>(opened.size()), static_cast<int>(missing) + 1);
    EXPECT_EQ(fp::handLines.count, missing == fp::DataFile::hands ? 0 : 1);
    fp::releaseDataFiles();
  }
}

}  // namespace
