// The storm: a long, seeded stream of random keys and clicks through the
// whole program on the headless host, with and without a mouse, with small,
// delivered and hostile data files. Throughout, the program must not crash
// or stall, and whenever a pull-down has control the hidden page must hold
// the empty screen. At the end, Esc and y end it with palvrd.ini written.
//
// FP_STORM_EVENTS sets the number of events of all storms together (default
// 6000); FP_STORM_SEED changes the seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "menus/menu.h"
#include "program_support.h"
#include "shared/program_state.h"
#include "shared/settings.h"

namespace {

using fptest::runProgram;
using fptest::ScratchDir;
using fptest::stageProgram;

long envNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtol(text, nullptr, 10);
}

// ---- The hidden-page watch ---------------------------------------------------

// The empty screen as the first pull-down of a clean start leaves it, in the
// default background colour 1. Inside the border the work area is plain
// background, whatever the colour; everything else never changes.
constexpr int kInsideX1 = 5, kInsideX2 = 634, kInsideY1 = 39, kInsideY2 = 345;

struct HiddenWatch {
  std::vector<uint8_t> empty;  // captured once
  bool capture = false;
  long checks = 0;
  long faults = 0;
  std::string firstFault;
};

HiddenWatch watch;

std::string describeFault(int x, int y, int found, int expected) {
  return "hidden page differs at (" + std::to_string(x) + ", " + std::to_string(y) +
         "): " + std::to_string(found) + " instead of " + std::to_string(expected);
}

void onPullDownPass() {
  const uint8_t* hidden = kit::pagePixels(kit::hiddenPage());
  const int w = kit::kPageWidth;
  if (watch.capture) {
    watch.empty.assign(hidden, hidden + w * kit::kPageHeight);
    watch.capture = false;
    return;
  }
  if (watch.empty.empty()) return;
  ++watch.checks;
  const uint8_t back = static_cast<uint8_t>(fp::settings.backColor & 15);
  for (int y = 0; y < kit::kPageHeight; ++y) {
    const uint8_t* row = hidden + y * w;
    const uint8_t* want = watch.empty.data() + y * w;
    const bool inside = y >= kInsideY1 && y <= kInsideY2;
    if (!inside) {
      if (std::memcmp(row, want, w) == 0) continue;
    } else if (std::memcmp(row, want, kInsideX1) == 0 &&
               std::memcmp(row + kInsideX2 + 1, want + kInsideX2 + 1, w - kInsideX2 - 1) == 0 &&
               std::all_of(row + kInsideX1, row + kInsideX2 + 1,
                           [back](uint8_t p) { return p == back; })) {
      continue;
    }
    for (int x = 0; x < w; ++x) {
      const int expected = inside && x >= kInsideX1 && x <= kInsideX2 ? back : want[x];
      if (row[x] != expected) {
        if (watch.faults++ == 0) watch.firstFault = describeFault(x, y, row[x], expected);
        return;
      }
    }
  }
}

// Installs the watch for one test and takes the empty screen from a clean
// start of the small data set.
class WatchScope {
 public:
  WatchScope() {
    fp::pullDownPassHook = onPullDownPass;
    if (!watch.empty.empty()) return;
    ScratchDir dir;
    stageProgram(dir);
    watch.capture = true;
    runProgram(dir, "wait 100\n");
    watch.capture = false;
  }
  ~WatchScope() { fp::pullDownPassHook = nullptr; }
};

// ---- Data sets -----------------------------------------------------------------

enum class DataSet { Small, Delivered, Hostile };

std::string randomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

void stageDataSet(const ScratchDir& dir, DataSet set, uint32_t seed) {
  switch (set) {
    case DataSet::Small:
      stageProgram(dir);
      for (const char* name : {"palvrd.doc", "order.frm", "PALVRD.TXT"}) dir.copyAsset(name);
      break;
    case DataSet::Delivered:
      for (const char* name : {"font14.pcx", "hands.dct", "mdict.dct", "mdict.def", "mdict.wds",
                               "palvrd.doc", "order.frm", "PALVRD.TXT"}) {
        dir.copyAsset(name);
      }
      break;
    case DataSet::Hostile: {
      // No palvrd.doc (Help ends the program), no order form, colours and a
      // delay out of range and a text file of binary bytes.
      std::mt19937 rng(seed);
      dir.copyAsset("font14.pcx");
      std::string hands = randomBytes(rng, 40000);
      for (size_t i = 0; i < hands.size(); i += 1 + rng() % 300) hands[i] = "\n\r\0MZ"[rng() % 5];
      dir.write("hands.dct", hands);
      std::string signs;
      for (int i = 0; i < 300; ++i) {
        signs += "SIGN" + std::string(i % 7 == 0 ? 2500 : 20 + i, "M9-9 0Z"[i % 7]) + "\n";
      }
      dir.write("mdict.dct", signs + randomBytes(rng, 3000));
      std::string defs;
      for (int i = 0; i < 5000; ++i) defs += std::string(i % 50, 'd') + "\r";
      dir.write("mdict.def", defs);
      dir.write("mdict.wds",
                "\"\",0\n\",-5\n\"ALONGWORDOFMANYLETTERS\",32767\n,,,\n\"X\",999\n\"NUL\0\",2\n"
                "\"Q\",-32768\n" +
                    randomBytes(rng, 2000));
      uint8_t record[fp::kSettingsRecordBytes];
      fp::Settings s{255, 255, 7, -1, 9, {}};
      std::memset(s.textFile, 'T', sizeof s.textFile);
      fp::encodeSettings(s, record);
      std::string ini(reinterpret_cast<const char*>(record), sizeof record);
      ini[sizeof record - 1] = 'T';  // a path without a terminator
      dir.write("palvrd.ini", ini);
      dir.write(std::string(64, 'T'), randomBytes(rng, 20000));
      break;
    }
  }
}

// ---- Events --------------------------------------------------------------------

const char* const kKeys[] = {"Enter",     "Enter", "Enter", "Esc",  "Esc", "Up",   "Down", "Down",
                             "Left",      "Right", "Right", "Home", "End", "PgUp", "PgDn", "Space",
                             "Backspace", "Tab",   "Ins",   "Del",  "F1",  "F10",  "Kp2",  "Kp8",
                             "Kp4",       "Kp6",   "Kp7",   "Kp1",  "Kp3", "Kp9",  "Kp5",  "Kp0"};

// One event, as script lines. The mouse only moves and clicks: a button
// held down has to be counted out before the script goes on, and a loop that
// waits for its release (after an entry ran) never counts it.
std::string randomEvent(std::mt19937& rng, bool escAllowed) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto point = [&]() {
    int x = pick(640), y = 0;
    switch (pick(5)) {
      case 0:
      case 1:
        y = 22 + pick(16);  // the menu bar
        break;
      case 2:
        y = 39 + pick(120);  // the pull-downs
        break;
      default:
        y = pick(350);
        break;
    }
    return std::to_string(x) + " " + std::to_string(y);
  };
  const int kind = pick(100);
  if (kind < 40) {
    std::string key = kKeys[pick(sizeof kKeys / sizeof kKeys[0])];
    if (key == "Esc" && !escAllowed && pick(4) != 0) key = "Enter";
    return "key " + key + "\n";
  }
  if (kind < 58) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzYNyn0123456789.,-#";
    return std::string("key ") + kChars[pick(sizeof kChars - 1)] + "\n";
  }
  // No right button: the program never reads it, so a right press would
  // wait for ever to be taken.
  if (kind < 78) return "click " + point() + "\n";
  if (kind < 85) return "move " + point() + "\n";
  return "wait " + std::to_string(pick(6) == 0 ? 1000 + pick(4000) : pick(400)) + "\n";
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at + 1));
    at = end + 1;
  }
  return lines;
}

// ---- The storm -------------------------------------------------------------------

struct StormCase {
  const char* name;
  DataSet set;
  bool mouse;
  uint32_t seed;
};

class Storm : public testing::TestWithParam<StormCase> {};

constexpr long kStorms = 6;  // the cases below

const char* const kFatalMessages[] = {"\nFile palvrd.doc is missing.\n"};

TEST_P(Storm, NeverCrashesStallsOrSpoilsTheHiddenPageAndEndsOnEscY) {
  const StormCase& c = GetParam();
  const long events = std::max(1L, envNumber("FP_STORM_EVENTS", 6000) / kStorms);
  const uint32_t seed = c.seed + static_cast<uint32_t>(envNumber("FP_STORM_SEED", 0));
  WatchScope watchScope;
  const long faultsBefore = watch.faults;
  ScratchDir dir;
  stageDataSet(dir, c.set, seed);

  replay::ReplayOptions options;
  options.mouse = c.mouse;
  // Every event is taken within a bounded number of idle points.
  options.stallIdleLimit = 20000;

  std::mt19937 rng(seed);
  // A run gets up to this many events; then the program is left where it is
  // and a new run starts, so that a million events are never one script.
  constexpr long kEventsPerRun = 800;
  long done = 0, runs = 0, orderlyExits = 0, fatalExits = 0;
  // A few storms press Esc less often, so that they reach deeper than the
  // first exit prompt more often.
  const bool escAllowed = (seed & 3) != 3;
  while (done < events) {
    const long n = std::min(kEventsPerRun, events - done);
    std::vector<std::string> lines;
    for (long i = 0; i < n; ++i) lines.push_back(randomEvent(rng, escAllowed));
    size_t next = 0;
    while (next < lines.size()) {
      std::string script = "wait 100\n";
      std::vector<std::string> runLines;
      for (size_t i = next; i < lines.size(); ++i) {
        for (const std::string& l : splitLines(lines[i])) runLines.push_back(l);
      }
      for (const std::string& l : runLines) script += l;
      auto result = runProgram(dir, script, options);
      ++runs;
      ASSERT_TRUE(result.ran) << result.stderrText;
      ASSERT_EQ(result.stderrText.find("stalled"), std::string::npos) << "run " << runs << ":\n"
                                                                      << result.stderrText << "\n"
                                                                      << script;
      ASSERT_EQ(result.stderrText.find("failed"), std::string::npos) << result.stderrText;
      ASSERT_EQ(watch.faults, faultsBefore) << watch.firstFault << " (run " << runs << ")\n"
                                            << script;
      if (!result.exited) break;
      ASSERT_EQ(result.exitStatus, 0);
      if (result.stdoutText.empty()) {
        ++orderlyExits;
        ASSERT_EQ(dir.read("palvrd.ini").size(), fp::kSettingsRecordBytes);
      } else {
        ++fatalExits;
        ASSERT_NE(
            std::find(std::begin(kFatalMessages), std::end(kFatalMessages), result.stdoutText),
            std::end(kFatalMessages))
            << result.stdoutText;
      }
      // Go on from the first event of which a line was left.
      size_t linesTaken = runLines.size() - static_cast<size_t>(result.linesLeft);
      size_t eventsTaken = 0;
      for (size_t i = next; i < lines.size(); ++i) {
        const size_t count = splitLines(lines[i]).size();
        if (linesTaken < count) break;
        linesTaken -= count;
        ++eventsTaken;
      }
      if (eventsTaken == 0) eventsTaken = 1;  // an exit on the event's first line
      next += eventsTaken;
    }
    done += n;
  }

  // The end: the settings file gets a byte more, so that only a rewrite
  // gives back one whole record.
  if (dir.exists("palvrd.ini")) dir.write("palvrd.ini", dir.read("palvrd.ini") + "!");
  std::string script = "wait 100\n";
  for (int i = 0; i < 20; ++i) script += randomEvent(rng, false);
  constexpr int kEscapes = 6;
  for (int i = 0; i < kEscapes; ++i) script += "key Esc\nwait 300\nkey y\nwait 300\n";
  auto result = runProgram(dir, script, options);
  ASSERT_TRUE(result.exited) << result.stderrText << "\n" << script;
  EXPECT_EQ(result.exitStatus, 0);
  if (result.stdoutText.empty()) {
    uint8_t record[fp::kSettingsRecordBytes];
    fp::encodeSettings(fp::settings, record);
    EXPECT_EQ(dir.read("palvrd.ini"),
              std::string(reinterpret_cast<const char*>(record), sizeof record));
  } else {
    EXPECT_EQ(result.stdoutText, kFatalMessages[0]);
  }
  EXPECT_EQ(watch.faults, faultsBefore) << watch.firstFault;
  EXPECT_GT(watch.checks, 0);
  std::printf("storm %s: %ld events, %ld runs, %ld orderly and %ld fatal exits, %ld checks\n",
              c.name, events, runs, orderlyExits, fatalExits, watch.checks);
}

INSTANTIATE_TEST_SUITE_P(Seeded, Storm,
                         testing::Values(StormCase{"smallMouse", DataSet::Small, true, 11},
                                         StormCase{"smallKeyboard", DataSet::Small, false, 22},
                                         StormCase{"deliveredMouse", DataSet::Delivered, true, 33},
                                         StormCase{"deliveredDeep", DataSet::Delivered, true, 43},
                                         StormCase{"hostileMouse", DataSet::Hostile, true, 55},
                                         StormCase{"hostileKeyboard", DataSet::Hostile, false, 66}),
                         [](const testing::TestParamInfo<StormCase>& info) {
                           return info.param.name;
                         });

}  // namespace
