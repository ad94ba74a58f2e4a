/*
 * Checks how coordinate fields are read and how fp::drawShape turns path lines of the data files
 * into pixels. A Renderer test loads small fixture files, draws a shape on a cleared page and
 * compares the whole page with one drawn directly through kit calls. The loading must come before
 * drawShape, and both drawings must share the colour and world set in SetUp, or equal paths would
 * give different pixels.
 */
#include "signs/shape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/tables.h"
#include "program_support.h"
#include "shared/settings.h"

namespace {

using fptest::ScratchDir;

struct FieldCase {
  const char* text;
  int value;
};

class CoordinateField : public testing::TestWithParam<FieldCase> {};

// A field is two characters read apart from its neighbours: blanks around the digits are skipped,
// a trailing sign is ignored as in "5-", and text without digits gives 0.
TEST_P(CoordinateField, ReadsAsADecimalOfItsOwn) {
  EXPECT_EQ(fp::readField(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Fields, CoordinateField,
                         testing::Values(FieldCase{"07", 7}, FieldCase{" 7", 7}, FieldCase{"7 ", 7},
                                         FieldCase{"-5", -5}, FieldCase{"+3", 3},
                                         FieldCase{"99", 99}, FieldCase{"ab", 0},
                                         FieldCase{"  ", 0}, FieldCase{"\t4", 4},
                                         FieldCase{"-0", 0}, FieldCase{"5-", 5}));

// Draws on a cleared visual page and returns its pixels.
std::vector<uint8_t> drawn(const std::function<void()>& draw) {
  kit::setPage(0);
  kit::erasePage();
  // A fixed start for the cursor, so that a path without a first move does not depend on the
  // previous drawing.
  kit::moveTo(0, 0);
  draw();
  const uint8_t* p = kit::pagePixels(0);
  // Returns a copy, because the next call erases this same page.
  return std::vector<uint8_t>(p, p + kit::kPageWidth * kit::kPageHeight);
}

std::vector<uint8_t> blank() {
  return drawn([] {});
}

class Renderer : public testing::Test {
 protected:
  void SetUp() override {
    kit::setVideoMode(16);
    // Has to match the kit::kYellow of the expected drawings.
    fp::settings.handColor = 14;
    kit::setWorld(fp::kFingerspellWorld.x1, fp::kFingerspellWorld.x2, fp::kFingerspellWorld.y1,
                  fp::kFingerspellWorld.y2);
  }
  void TearDown() override { fp::releaseDataFiles(); }

  // hands.dct from `lines`, with empty sign files.
  void load(const std::vector<std::string>& hands, const std::string& signs = "") {
    std::string file;
    for (const auto& l : hands) file += l;
    dir_.write("hands.dct", file);
    dir_.write("mdict.dct", signs);
    dir_.write("mdict.def", "");
    dir_.write("mdict.wds", "");
    fp::loadDataFiles();
  }

  // Declared first, so it is built before the folder and outlives it; both exist by the time SetUp
  // runs.
  fptest::HeadlessScope kit_;
  ScratchDir dir_;
};

// The picture of "M0000101020-5": move to (0, 0), then lines to (10, 10) and (20, -5), two
// characters for each number.
std::vector<uint8_t> diagonal() {
  return drawn([] {
    kit::setColor(kit::kYellow);
    kit::moveToWorld(0, 0);
    kit::drawToWorld(10, 10);
    kit::drawToWorld(20, -5);
  });
}

// Code 32 is the space, the first line of hands.dct. Its first five characters are a header and
// are not drawn.
TEST_F(Renderer, DrawsMovesAndLinesInTheHandColour) {
  load({"HEAD M0000101020-5Z\n"});
  EXPECT_EQ(drawn([] { fp::drawShape(32, 0); }), diagonal());
  EXPECT_EQ(kit::getColor(), 14);
}

// Each path is line 0 (the space); the next line tempts a reader that runs
// past the end of its own.
struct MalformedCase {
  const char* name;
  const char* line;
  bool drawsDiagonal;
};

class MalformedPath : public Renderer, public testing::WithParamInterface<MalformedCase> {};

// Overrunning into NEXT would add a line from (-9, -9) to (9, 9) and so change the page.
TEST_P(MalformedPath, StopsAtItsOwnLineEnd) {
  load({GetParam().line, "NEXT M-9-9 9 9Z\n"});
  EXPECT_EQ(drawn([] { fp::drawShape(32, 0); }), GetParam().drawsDiagonal ? diagonal() : blank());
}

// An incomplete pair draws nothing: "M99" and the final "12" each have an x but no y. "HE" is
// shorter than the five-character header, so skipping the header blindly would land inside the
// next line.
INSTANTIATE_TEST_SUITE_P(Paths, MalformedPath,
                         testing::Values(MalformedCase{"zAtOnce", "HEAD ZM0000101020-5Z\n", false},
                                         MalformedCase{"noZ", "HEAD M0000101020-5\n", true},
                                         MalformedCase{"cutShort", "HEAD M0000101020-5M99\n", true},
                                         MalformedCase{"cutDraw", "HEAD M0000101020-512\n", true},
                                         MalformedCase{"headerOnly", "HEAD \n", false},
                                         MalformedCase{"shorterThanHeader", "HE\n", false}),
                         [](const testing::TestParamInfo<MalformedCase>& info) {
                           return info.param.name;
                         });

// Here neither Z nor a newline ends the path, so only the terminator after the loaded text can
// stop the reader.
TEST_F(Renderer, LastLineWithoutNewlineOrZEndsAtThePoolTerminator) {
  load({"HEAD M0000101020-5"});
  EXPECT_EQ(drawn([] { fp::drawShape(32, 0); }), diagonal());
}

TEST_F(Renderer, CodesOutsideTheTableDrawTheSpace) {
  std::vector<std::string> lines(97, "EMPTYZ\n");
  lines[0] = "SPACEM0000101020-5Z\n";
  lines[96] = "LAST M0000101020-5Z\n";
  load(lines);
  for (int code : {31, 129, -5, 32, 128}) {
    EXPECT_EQ(drawn([code] { fp::drawShape(static_cast<int16_t>(code), 0); }), diagonal()) << code;
  }
  EXPECT_EQ(drawn([] { fp::drawShape('A', 0); }), blank());
}

TEST_F(Renderer, SignIndexThatNamesNoLoadedLineDrawsNothing) {
  load({"EMPTYZ\n"}, "SIGN0M0000101020-5Z\n");
  EXPECT_EQ(drawn([] { fp::drawShape(0, 1); }), diagonal());
  for (int index : {-1, 1, 175, 176, 32767}) {
    EXPECT_EQ(drawn([index] { fp::drawShape(static_cast<int16_t>(index), 1); }), blank()) << index;
  }
}

// Without a leading M the first pair is a line from wherever the cursor is. Both drawings set it
// to (100, 100) inside the callback, because drawn has just moved it to the origin.
TEST_F(Renderer, APathStartingWithADrawContinuesFromTheCursor) {
  load({"HEAD 1010Z\n"});
  auto expected = drawn([] {
    kit::setColor(kit::kYellow);
    kit::moveTo(100, 100);
    kit::drawToWorld(10, 10);
  });
  EXPECT_EQ(drawn([] {
              kit::moveTo(100, 100);
              fp::drawShape(32, 0);
            }),
            expected);
}

}  // namespace
