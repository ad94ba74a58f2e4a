// Golden pictures of the program's fixed screens, with the delivered files.
//
// Each case drives the whole program through the replay harness and compares
// the visual page with tests/golden/screens/<name>.png. FP_UPDATE_GOLDENS=1
// writes the pictures anew; review the change as a diff of the PNGs. On a
// mismatch the picture the program drew is left beside the test build as
// <build>/tests/screens/<name>.png, with <name>-diff.png marking the pixels
// that differ in white on black.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/headless/png.h"
#include "kit/kit.h"
#include "program_support.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
  const char* name;
  std::string script;  // after the settle wait; ends with the snap of shot.png
  bool mouse = true;
  long startSeconds = 0;
};

std::string menu(int rights) {
  std::string s;
  for (int i = 0; i < rights; ++i) s += "key Right\nwait 100\n";
  return s;
}

// Runs the entry `downs` below the first of the menu `rights` titles along.
std::string entry(int rights, int downs) {
  std::string s = menu(rights);
  for (int i = 0; i < downs; ++i) s += "key Down\n";
  return s + "key Enter\nwait 100\n";
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> kScreens = {
      {"menu-file", ""},
      {"menu-fingerspell", menu(1)},
      {"menu-quiz", menu(2)},
      {"menu-dictionary", menu(3)},
      {"menu-options", menu(4)},
      {"menu-help", menu(5)},
      {"exit-prompt", "key Esc\nwait 100\n"},
      {"exit-prompt-no-mouse", "key Esc\nwait 100\n", false},
      {"file-about", entry(0, 0)},
      {"file-ordering", entry(0, 1)},
      {"file-site-licenses", entry(0, 2)},
      {"help-about", entry(5, 1)},
      {"options-textfile", entry(4, 0)},
      {"options-hands", entry(4, 1)},
      {"options-delay", entry(4, 2)},
      {"options-hand-color", entry(4, 3)},
      {"options-back-color", entry(4, 4)},
      {"options-error-beep", entry(4, 5)},
      {"options-textfile-no-mouse", entry(4, 0), false},
      // Three answers, then ESC; the clock fixes the questions.
      {"quiz-letters-results", entry(2, 0) + "type abc\nwait 5000\nkey Esc\nwait 100\n", true,
       1000},
      {"quiz-words-results", entry(2, 1) + "type 123\nwait 5000\nkey Esc\nwait 100\n", true, 1000},
      {"help-first-page", entry(5, 0)},
      {"fingerspell-letter", entry(1, 0) + "type A\nwait 50\n"},
      {"dictionary-first", entry(3, 0)},
  };
  return kScreens;
}

class Screens : public testing::TestWithParam<Screen> {};

TEST_P(Screens, MatchTheirGoldenPictures) {
  const Screen& screen = GetParam();
  fptest::ScratchDir dir;
  for (const auto& f : fs::directory_iterator(fs::path(FP_SOURCE_DIR) / "assets"))
    if (f.is_regular_file()) dir.copyAsset(f.path().filename().string());

  replay::ReplayOptions options;
  options.mouse = screen.mouse;
  options.startSeconds = screen.startSeconds;
  options.baseDir = dir.path().string();
  // The program is left running where the picture is taken.
  replay::ReplayResult r =
      fptest::runProgram(dir, fptest::kSettle + screen.script + "snap shot.png\n", options);
  ASSERT_EQ(r.status, 0) << r.stderrText;

  std::vector<uint8_t> got, want;
  int w = 0, h = 0;
  ASSERT_TRUE(kit::readIndexedPng((dir.path() / "shot.png").string(), &got, &w, &h));

  const fs::path golden =
      fs::path(FP_SOURCE_DIR) / "tests/golden/screens" / (std::string(screen.name) + ".png");
  if (std::getenv("FP_UPDATE_GOLDENS") != nullptr) {
    fs::create_directories(golden.parent_path());
    fs::copy_file(dir.path() / "shot.png", golden, fs::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(kit::readIndexedPng(golden.string(), &want, &w, &h))
      << golden << " is missing: run with FP_UPDATE_GOLDENS=1";
  ASSERT_EQ(want.size(), got.size());

  int differ = 0, x1 = w, x2 = -1, y1 = h, y2 = -1;
  std::vector<uint8_t> diff(got.size(), 0);
  for (size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    ++differ;
    diff[i] = 15;
    const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  }
  if (differ != 0) {
    const fs::path out = fs::path(FP_BINARY_DIR) / "tests/screens";
    fs::create_directories(out);
    fs::copy_file(dir.path() / "shot.png", out / (std::string(screen.name) + ".png"),
                  fs::copy_options::overwrite_existing);
    kit::writeIndexedPng((out / (std::string(screen.name) + "-diff.png")).string(), diff.data(), w,
                         h);
  }
  EXPECT_EQ(differ, 0) << screen.name << ": pixels differ in x " << x1 << ".." << x2 << ", y " << y1
                       << ".." << y2 << "; the picture drawn is in " << FP_BINARY_DIR
                       << "/tests/screens/";
}

INSTANTIATE_TEST_SUITE_P(Program, Screens, testing::ValuesIn(screens()),
                         [](const testing::TestParamInfo<Screen>& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
