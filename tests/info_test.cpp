#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "info/viewer.h"
#include "kit/kit.h"
#include "program_support.h"

namespace {

using fptest::countColour;
using fptest::kSettle;
using fptest::pixel;
using fptest::runProgram;
using fptest::ScratchDir;
using fptest::stageProgram;

const std::string kHelp = kSettle + "key Left\nwait 100\nkey Enter\nwait 100\n";
const std::string kPrint = kSettle + "key Down 3\nkey Enter\n";

// ---- scrollKey ----

struct ScrollCase {
  const char* name;
  int lineCount;
  int topLine;
  std::vector<int> keys;
  std::vector<int> tops;  // topLine after each key
};

class Scroll : public testing::TestWithParam<ScrollCase> {};

TEST_P(Scroll, StaysWithinTheLastFullPage) {
  const ScrollCase& c = GetParam();
  fp::ViewerState v{4, 19, static_cast<int16_t>(c.lineCount), static_cast<int16_t>(c.topLine)};
  std::vector<int> tops;
  for (int key : c.keys) {
    fp::scrollKey(&v, key);
    tops.push_back(v.topLine);
  }
  EXPECT_EQ(tops, c.tops);
}

constexpr int kHome = 71, kUp = 72, kPgUp = 73, kEnd = 79, kDown = 80, kPgDn = 81;

std::vector<int> downs(int n) { return std::vector<int>(n, kDown); }

INSTANTIATE_TEST_SUITE_P(
    Documents, Scroll,
    testing::Values(
        ScrollCase{"downStopsAt81", 100, 80, downs(3), {81, 81, 81}},
        ScrollCase{"pageDown", 100, 0, std::vector<int>(6, kPgDn), {19, 38, 57, 76, 81, 81}},
        ScrollCase{"endHomeUp", 100, 40, {kEnd, kPgUp, kUp, kHome, kUp}, {81, 62, 61, 0, 0}},
        // Only the low 8 bits count; other codes change nothing.
        ScrollCase{"lowByte", 100, 10, {0x100 + kDown, 0, 13, 75, 77}, {11, 11, 11, 11, 11}},
        ScrollCase{"short", 10, 0, {kDown, kPgDn, kEnd, kUp, kPgUp, kHome}, {0, 0, 0, 0, 0, 0}},
        ScrollCase{"empty", 0, 0, {kDown, kEnd, kPgDn}, {0, 0, 0}},
        ScrollCase{"firstDowns", 100, 0, downs(2), {1, 2}}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// ---- the viewer on the screen ----

const char kBlock = static_cast<char>(219);

// Full blocks in the character cells of text row `row`, columns 1 to 79.
int blocksOnRow(int row) { return countColour(0, 8, 639, 14 * row, 14 * row + 13, 15) / (8 * 14); }

// Line k of the document is a run of blocks whose length tells it apart.
std::string document(int lines, int length, int (*blocks)(int)) {
  std::string doc;
  for (int k = 0; k < lines; ++k) {
    std::string line(static_cast<size_t>(blocks(k)), kBlock);
    line.resize(static_cast<size_t>(length), ' ');
    doc += line + "\r\n";
  }
  return doc;
}

int oneToThirty(int k) { return 1 + k % 30; }

TEST(Viewer, TenLinesShowOnRowsFourToThirteenWhateverTheKey) {
  ScratchDir dir;
  stageProgram(dir);
  dir.write("palvrd.doc", document(10, 40, oneToThirty));
  replay::ReplayResult r = runProgram(dir, kHelp + "key End\nkey PgDn\nkey Down\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  for (int k = 0; k < 10; ++k) EXPECT_EQ(blocksOnRow(4 + k), 1 + k) << k;
  EXPECT_EQ(blocksOnRow(14), 0);
  // The bottom line in yellow stays below the page.
  EXPECT_GT(countColour(0, 0, 639, 331, 344, 14), 100);
}

// 400 lines of 300 characters: the first 250 lines are kept, of each its
// first 78 characters; the rest of a line is not a line of its own.
TEST(Viewer, KeepsTheFirst250LinesAnd78CharactersOfEach) {
  ScratchDir dir;
  stageProgram(dir);
  dir.write("palvrd.doc", document(400, 300, [](int k) { return k % 2 == 0 ? 300 : 1 + k % 60; }));
  replay::ReplayResult r = runProgram(dir, kHelp);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  for (int k = 0; k < 19; ++k) EXPECT_EQ(blocksOnRow(4 + k), k % 2 == 0 ? 78 : 1 + k % 60) << k;
  EXPECT_EQ(fp::docLineCount(), 250);

  r = runProgram(dir, kHelp + "key End\nkey Down\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  for (int k = 231; k < 250; ++k) {
    EXPECT_EQ(blocksOnRow(4 + k - 231), k % 2 == 0 ? 78 : 1 + k % 60) << k;
  }
}

// A line longer than one read of 2000 characters is still one line; an
// empty line is an empty row; the last line keeps its last character
// although no line end follows it.
TEST(Viewer, LongEmptyAndUnendedLines) {
  ScratchDir dir;
  stageProgram(dir);
  dir.write("palvrd.doc", std::string(4500, kBlock) + "\n" + std::string(3, kBlock) + "\n\n" +
                              std::string(2, kBlock));
  replay::ReplayResult r = runProgram(dir, kHelp);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(blocksOnRow(4), 78);
  EXPECT_EQ(blocksOnRow(5), 3);
  EXPECT_EQ(blocksOnRow(6), 0);
  EXPECT_EQ(blocksOnRow(7), 2);
  EXPECT_EQ(fp::docLineCount(), 4);
}

TEST(Viewer, EscClearsTheWorkAreaAndAnEmptyDocumentShowsOnlyTheBottomLine) {
  ScratchDir dir;
  stageProgram(dir);
  dir.write("palvrd.doc", "");
  replay::ReplayResult r = runProgram(dir, kHelp + "snap empty.png\nkey Esc\nwait 100\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  // Back in the Help pull-down, with nothing left of the viewer.
  EXPECT_EQ(countColour(0, 0, 639, 331, 344, 14), 0);
  EXPECT_EQ(countColour(0, 5, 520, 39, 345, 1), 516 * 307);
}

TEST(Viewer, MissingDocumentEndsTheProgram) {
  ScratchDir dir;
  stageProgram(dir);
  replay::ReplayResult r = runProgram(dir, kHelp);
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_NE(r.stdoutText.find("\nFile palvrd.doc is missing.\n"), std::string::npos)
      << r.stdoutText;
}

// ---- information boxes ----

// Rows of the work area, x1..x2, that hold ink of colour 0.
bool inked(int x1, int x2, int y1, int y2) { return countColour(0, x1, x2, y1, y2, 0) > 0; }

TEST(AboutBox, TenLinesFrom60To225WithBodyRowsEvery15) {
  ScratchDir dir;
  stageProgram(dir);
  replay::ReplayResult r = runProgram(dir, kSettle + "key Enter\nwait 100\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  // The frame: x 130..510, y 60..225, its shadow below and to the right.
  EXPECT_EQ(pixel(0, 130, 150), 0);
  EXPECT_EQ(pixel(0, 510, 150), 0);
  EXPECT_EQ(pixel(0, 300, 225), 0);
  EXPECT_EQ(pixel(0, 300, 226), 8);
  EXPECT_EQ(pixel(0, 512, 150), 8);
  EXPECT_EQ(pixel(0, 300, 228), 1);
  // Body line k has its bottom row at 97 + 15 (k - 1); line 8 is empty.
  for (int k = 1; k <= 9; ++k) {
    const int bottom = 97 + 15 * (k - 1);
    EXPECT_EQ(inked(132, 508, bottom - 10, bottom), k != 8) << k;
  }
  EXPECT_FALSE(inked(132, 508, 219, 224));
}

// Each box closes on a key and leaves the work area empty.
TEST(InformationBoxes, EachClosesOnAKey) {
  for (const std::string& open :
       {kSettle + "key Down\nkey Enter\n", kSettle + "key Down 2\nkey Enter\n",
        kSettle + "key Left\nwait 100\nkey Down\nkey Enter\n"}) {
    ScratchDir dir;
    stageProgram(dir);
    replay::ReplayResult r =
        runProgram(dir, open + "wait 100\nexpect-pixel 320 80 15\nkey Space\nwait 100\n");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(pixel(0, 320, 80), 1);
  }
}

// ---- printing the order form ----

struct PrintCase {
  const char* name;
  std::string form;
  std::string printed;
};

class PrintForm : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintForm, SendsEachLineWithACarriageReturnThenAFormFeed) {
  const PrintCase& c = GetParam();
  ScratchDir dir;
  stageProgram(dir);
  dir.write("order.frm", c.form);
  replay::ReplayResult r = runProgram(dir, kPrint + "wait 100\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.printed, c.printed);
  EXPECT_EQ(pixel(0, 320, 80), 1);  // the Printing box is gone
}

std::string pieces500() {
  std::string line;
  for (int i = 0; i < 500; ++i) line += static_cast<char>('a' + i % 26);
  std::string out;
  for (size_t at = 0; at < line.size(); at += 79) out += line.substr(at, 79) + "\r";
  out.insert(out.size() - 1, "\n");  // the last piece carries the line feed
  return out;
}

std::string line500() {
  std::string line;
  for (int i = 0; i < 500; ++i) line += static_cast<char>('a' + i % 26);
  return line + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PrintForm,
    testing::Values(PrintCase{"lines", "Name: ____\n\nDate:\n", "Name: ____\n\r\n\rDate:\n\r\f"},
                    PrintCase{"crlf", "One\r\nTwo\r\n", "One\n\rTwo\n\r\f"},
                    PrintCase{"lastWithoutNewline", "One\nTwo", "One\n\rTwo\r\f"},
                    PrintCase{"empty", "", "\f"},
                    PrintCase{"exactly79", std::string(79, 'x') + "\n",
                              std::string(79, 'x') + "\r\n\r\f"},
                    PrintCase{"long500", line500() + "end\n", pieces500() + "end\n\r\f"}),
    [](const testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

TEST(Printing, EscStopsBeforeTheNextLineOtherKeysAreSwallowed) {
  ScratchDir dir;
  stageProgram(dir);
  dir.write("order.frm", "1\n2\n3\n4\n5\n6\n");
  // Each key arrives while a line is read; "a" is swallowed with line 2, ESC
  // stops at line 4, which is not printed.
  replay::ReplayResult r = runProgram(dir, kPrint + "key a\nkey Esc\nwait 100\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.printed, "1\n\r2\n\r3\n\r\f");
  EXPECT_EQ(pixel(0, 320, 80), 1);
}

TEST(Printing, PrinterNotReadyOpensNothingFileMissingShowsTheFileError) {
  struct Run {
    int status;
    bool form;
  };
  std::vector<std::vector<uint8_t>> boxes;
  for (const Run& run : {Run{kit::kPrinterOffline, true}, Run{kit::kPrinterOffline, false},
                         Run{kit::kPrinterBusy, true}, Run{kit::kPrinterPaperOut, true},
                         Run{kit::kPrinterError, true}, Run{kit::kPrinterReady, false}}) {
    ScratchDir dir;
    stageProgram(dir);
    if (run.form) dir.write("order.frm", "Name:\n");
    replay::ReplayOptions options;
    options.printerStatus = run.status;
    replay::ReplayResult r = runProgram(dir, kPrint + "wait 100\n", options);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.printed, "");
    const uint8_t* page = kit::pagePixels(0);
    boxes.emplace_back(page + 60 * 640, page + 106 * 640);
    // A key closes the box.
    r = runProgram(dir, kPrint + "wait 100\nkey Space\nwait 100\n", options);
    EXPECT_EQ(pixel(0, 320, 80), 1);
  }
  // The same Printer Error box, whether order.frm is there or not; the
  // File Error box differs.
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(boxes[i], boxes[0]) << i;
  EXPECT_NE(boxes[5], boxes[0]);
  EXPECT_EQ(boxes[5][20 * 640 + 320], 15);  // a box, not the empty work area
}

TEST(Printing, AJobThePrinterRefusesAtItsEndShowsThePrinterError) {
  ScratchDir dir;
  stageProgram(dir);
  dir.write("order.frm", "Name:\n");
  replay::ReplayOptions offline;
  offline.printerStatus = kit::kPrinterOffline;
  replay::ReplayResult r = runProgram(dir, kPrint + "wait 100\n", offline);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const uint8_t* page = kit::pagePixels(0);
  const std::vector<uint8_t> notReady(page + 60 * 640, page + 106 * 640);

  replay::ReplayOptions refusing;
  refusing.printerRefusesJobs = true;
  r = runProgram(dir, kPrint + "wait 100\n", refusing);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.printed, "Name:\n\r\f");  // the whole form went out before the refusal
  EXPECT_EQ(std::vector<uint8_t>(page + 60 * 640, page + 106 * 640), notReady);
  r = runProgram(dir, kPrint + "wait 100\nkey Space\nwait 100\n", refusing);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(pixel(0, 320, 80), 1);  // a key closes it
}

TEST(Printing, DeliveredFormFitsEightyColumns) {
  ScratchDir dir;
  stageProgram(dir);
  dir.copyAsset("order.frm");
  const std::string form = dir.read("order.frm");
  replay::ReplayResult r = runProgram(dir, kPrint + "wait 100\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  size_t lines = 0;
  for (char c : form) lines += c == '\n';
  // Whole lines only: no piece of 79, so no line went out in two.
  EXPECT_EQ(r.printed.size(), form.size() + lines + 1);
}

}  // namespace
