// The replay runner's timing rules, driving small programs of known habits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/headless/png.h"
#include "kit/host.h"
#include "kit/kit.h"
#include "tools/replay/runner.h"

namespace {

using replay::ReplayOptions;
using replay::ReplayResult;
using replay::runScript;

// Small programs with known habits run under runScript, and each test checks what the harness
// reports about them: status, exit code, clock and stderr text. A program reports back in three
// ways: through the globals below, through its exit code, and through the colour of pixel 0,0,
// which a script reads with expect-pixel. The globals outlive a run, so the readers clear gKeys at
// their start and a test looks at them only after runScript has returned.
bool hasLine(const ReplayResult& r, const std::string& line) {
  // The added newlines make only whole lines match, the first one included: "replay: beeps 2" is
  // not found inside "replay: beeps 20".
  return ("\n" + r.stderrText).find("\n" + line + "\n") != std::string::npos;
}

// The rectangle's bounds are inclusive, so 0..0 by 0..0 paints exactly one pixel.
void setPixel(int colour) {
  kit::setColor(colour);
  kit::fillRect(0, 0, 0, 0);
}

// Colour 1 marks a program that has started but not yet reacted to anything.
void startGraphics() {
  kit::setVideoMode(16);
  setPixel(1);
}

// ---- Programs ---------------------------------------------------------------

std::vector<std::pair<int, int>> gKeys;
// Keys lost to the flush loop of flushThenPoll; a scripted key counted here never gets into gKeys.
int gFlushed = 0;
// Tells whether a program body ran at all.
bool gStarted = false;

// Reads keys until Esc, as a menu does: flush, then poll once a tick.
void flushThenPoll() {
  gKeys.clear();
  gFlushed = 0;
  startGraphics();
  for (;;) {
    unsigned char a = 0, e = 0;
    // This loop is the hazard under test: a scripted key handed over at this point would be thrown
    // away instead of reaching the poll below.
    while (kit::keyWaiting()) {
      kit::getKey(&a, &e);
      ++gFlushed;
    }
    kit::pollKey(&a, &e);
    if (a == 27) kit::exitProcess(0);
    // Both bytes must be tested: Up arrives as {0, 72}, so its ascii byte alone looks like no key.
    if (a != 0 || e != 0) gKeys.emplace_back(a, e);
    kit::waitTicks(1);
  }
}

// Blocking reads until Esc; keys kept.
void blockingReader() {
  gKeys.clear();
  gStarted = true;
  startGraphics();
  for (;;) {
    unsigned char a = 0, e = 0;
    kit::getKey(&a, &e);
    // The exit code is the number of keys kept before Esc, which is not itself counted.
    if (a == 27) kit::exitProcess(static_cast<int>(gKeys.size()));
    gKeys.emplace_back(a, e);
  }
}

// Colour 1, a long pause, colour 2, then a blocking read.
void longPause() {
  startGraphics();
  // One single wait, longer than the scripted ones, so the harness has to run script lines in the
  // middle of it.
  kit::delayMs(5000);
  setPixel(2);
  unsigned char a = 0, e = 0;
  kit::getKey(&a, &e);
  kit::exitProcess(a);
}

// On any key: colour 4 for half a second (a flash), then colour 0.
void flashOnKey() {
  startGraphics();
  for (;;) {
    unsigned char a = 0, e = 0;
    kit::pollKey(&a, &e);
    if (a == 27) kit::exitProcess(0);
    // Only the ascii byte counts here, so keys with just an extended code cause no flash.
    if (a != 0) {
      setPixel(4);
      kit::delayMs(500);
      setPixel(0);
    }
    kit::waitTicks(1);
  }
}

// Counts clicks once a tick; a press held is followed until release without
// any wait; colour 3 + clicks afterwards. Esc ends.
void mouseWatcher() {
  startGraphics();
  kit::mouseInit();
  int clicks = 0;
  for (;;) {
    int count = 0, x = 0, y = 0, buttons = 0;
    kit::mouseButtonPresses(1, &count, &x, &y);
    if (count > 0) {
      clicks += count;
      // Nothing in this loop waits, so the release can come only if the harness moves the clock on
      // while the mouse is being polled.
      do {
        kit::mousePosition(&x, &y, &buttons);
      } while (buttons != 0);
      // Reached only after the release: the first click gives colour 4, the second 5.
      setPixel(3 + clicks);
    }
    unsigned char a = 0, e = 0;
    kit::pollKey(&a, &e);
    if (a == 27) kit::exitProcess(clicks);
    kit::waitTicks(1);
  }
}

// Never reads input.
void deaf() {
  startGraphics();
  // Time passes here, unlike in spinner, yet no input call is ever made.
  for (;;) kit::waitTicks(1);
}

void services() {
  std::printf("to stdout\n");
  kit::bell();
  kit::bell();
  if (kit::printerOpen()) {
    kit::printerWrite("abc", 3);
    kit::printerClose();
  }
  // The relative name is found only if the harness has made options.dir the current directory.
  FILE* probe = std::fopen("probe.txt", "r");
  int found = probe != nullptr;
  if (probe) std::fclose(probe);
  // Packs two results into one code: with the clock at 1042 and the file found, 1042 % 100 + 100 =
  // 142.
  kit::exitProcess(static_cast<int>(kit::clockSeconds() % 100) + 100 * found);
}

// Polls without ever waiting: its time stands still.
void spinner() {
  startGraphics();
  while (!kit::keyWaiting()) {
  }
  kit::exitProcess(0);
}

// Ends by returning instead of calling exitProcess, which the harness reports as status 0.
void returns() { gStarted = true; }

// ---- Tests ------------------------------------------------------------------

TEST(ReplayRunner, FlushDoesNotSwallowAScriptedKey) {
  ReplayResult r = runScript("key x\nkey Up\nwait 100\ntype ab\nkey Esc\n", {}, flushThenPoll);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(gFlushed, 0);
  std::vector<std::pair<int, int>> want = {{'x', 0}, {0, 72}, {'a', 0}, {'b', 0}};
  EXPECT_EQ(gKeys, want);
  // The scripted wait sets the lower bound; the upper one leaves room for the ticks the program
  // spends between polls.
  EXPECT_GE(r.clockMs, 100);
  EXPECT_LT(r.clockMs, 400);
}

TEST(ReplayRunner, KeysReachTheProgramAsNamed) {
  ReplayResult r =
      runScript("key a\nkey Enter\nkey F10\nkey Kp8\nkey Backspace 2\ntype #.\nkey Esc\n", {},
                blockingReader);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  // Arguments expand in order: "Backspace 2" gives two {8, 0} pairs and "type #." one pair for
  // each character.
  std::vector<std::pair<int, int>> want = {{'a', 0}, {13, 0}, {0, 68},  {0, 72},
                                           {8, 0},   {8, 0},  {'#', 0}, {'.', 0}};
  EXPECT_EQ(gKeys, want);  // Num Lock is off at start: the keypad gives Up
}

TEST(ReplayRunner, WaitSplitsALongProgramWait) {
  // The waits add up to 1000 + 3999 = 4999 ms, still inside the pause, and the last 1 ms lands
  // exactly on its end.
  const char* script =
      "wait 1000\nexpect-pixel 0 0 1\n"
      "wait 3999\nexpect-pixel 0 0 1\n"
      "wait 1\nexpect-pixel 0 0 2\n";  // the pause ends at 5000: the program goes first
  ReplayResult r = runScript(script, {}, longPause);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  // The script runs out while the program sits in its blocking read, so the run succeeds without
  // an exit.
  EXPECT_FALSE(r.exited);
  EXPECT_EQ(r.clockMs, 5000);
}

TEST(ReplayRunner, BlockingReadRunsCommandsAndLetsTimePass) {
  ReplayResult r =
      runScript("wait 700\nclick 5 5\nmove 9 9\nwait 300\nkey q\nkey Esc\n", {}, blockingReader);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.exitStatus, 1);
  // Exactly 700 + 300: a blocked read adds no time of its own, and neither do the mouse commands
  // this program never looks at.
  EXPECT_EQ(r.clockMs, 1000);
}

TEST(ReplayRunner, CommandsAfterAKeySeeItsEffectUntilTheNextWait) {
  // The flash lasts 500 ms, so 499 ms after the key it is still there and at 599 ms it is gone.
  ReplayResult r = runScript(
      "key a\nexpect-pixel 0 0 4\nwait 499\nexpect-pixel 0 0 4\nwait 100\nexpect-pixel 0 0 0\n"
      "key Esc\n",
      {}, flashOnKey);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.exited);
}

TEST(ReplayRunner, ClicksAndHeldButtonsAreSeen) {
  // The program follows the held button without waiting; the clock still
  // moves, so the scripted wait and release come.
  ReplayResult r = runScript(
      "click 5 5\nexpect-pixel 0 0 4\npress 6 6\nwait 40\nrelease\nexpect-pixel 0 0 5\n"
      "key Esc\n",
      {}, mouseWatcher);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  // One click plus one press that was held and then released.
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_GE(r.clockMs, 40);
  EXPECT_LT(r.clockMs, 200);
}

TEST(ReplayRunner, WithoutAMouseClicksAreDropped) {
  ReplayOptions options;
  options.mouse = false;
  options.stallIdleLimit = 10000;
  // Dropped commands must count as done so that the script gets to Esc; getting stuck on the click
  // would give status 1, as in the "input never taken" case below.
  ReplayResult r = runScript("click 5 5\npress 1 1\nrelease\nkey Esc\n", options, mouseWatcher);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.exitStatus, 0);
}

TEST(ReplayRunner, EndsOfARun) {
  struct Case {
    const char* name;
    const char* script;
    replay::Program program;
    // The harness's verdict on the run, which is separate from the program's own exit code in
    // exitStatus.
    int status;
    const char* line;  // a line the harness must write
  };
  const Case cases[] = {
      {"script used up", "wait 100\nexpect-pixel 0 0 1\n", flushThenPoll, 0,
       "replay: still running at end of script"},
      {"expectation failed", "key a\nexpect-pixel 0 0 7\nkey Esc\n", flashOnKey, 1,
       "replay: line 2: expect-pixel 0 0 7: found 4"},
      {"lines left", "key q\nkey Esc\nkey Esc\nsnap x.png\n", blockingReader, 1,
       "replay: line 3: not run: the program had ended (2 lines left)"},
      {"program returns", "", returns, 0, "replay: exited with status 0"},
      {"input never read", "key a\nsnap x.png\n", deaf, 1,
       "replay: line 1: stalled: the program did not read this input"},
      {"input never taken", "click 1 1\nkey Esc\n", flushThenPoll, 1,
       "replay: line 1: stalled: the program did not take this input"},
      {"time stands still", "wait 10\nkey a\n", spinner, 1,
       "replay: line 1: stalled: the program's time stood still during this wait"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayOptions options;
    // The programs in the last three cases never leave their loops by themselves; the harness's
    // stall check has to end those runs.
    options.stallIdleLimit = 10000;
    ReplayResult r = runScript(c.script, options, c.program);
    EXPECT_EQ(r.status, c.status) << r.stderrText;
    EXPECT_TRUE(hasLine(r, c.line)) << r.stderrText;
  }
}

TEST(ReplayRunner, BadScriptRunsNothing) {
  // Earlier tests in the same process may have left this true.
  gStarted = false;
  ReplayResult r = runScript("key a\nkey Nope\n", {}, blockingReader);
  // Status 2 means the run could not begin, while 1 means it went wrong; the valid first line is
  // not run either.
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(r.ran);
  EXPECT_FALSE(gStarted);
  EXPECT_EQ(r.stderrText, "replay: line 2: unknown key 'Nope'\n");
}

TEST(ReplayRunner, ServicesAndSummary) {
  namespace fs = std::filesystem;
  fs::path base = fs::temp_directory_path() / ("fp-replay-" + std::to_string(getpid()));
  fs::create_directories(base / "run");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program looks for it.
  std::ofstream(base / "run" / "probe.txt") << "here";
  fs::path before = fs::current_path();

  struct Case {
    int printer;
    const char* printed;
  };
  // Both rounds share one output file, so the offline round also shows that "abc" from the round
  // before does not survive in it.
  for (Case c : {Case{kit::kPrinterReady, "abc"}, Case{kit::kPrinterOffline, ""}}) {
    ReplayOptions options;
    options.dir = (base / "run").string();
    options.baseDir = base.string();
    options.printerStatus = c.printer;
    options.printerOutPath = "printed.bin";  // beside the snaps, not in dir
    options.startSeconds = 1042;
    options.captureStdout = true;
    ReplayResult r = runScript("", options, services);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.exitStatus, 100 + 42);  // probe.txt found in dir; 1042 s on the clock
    EXPECT_EQ(r.stdoutText, "to stdout\n");
    EXPECT_EQ(r.beeps, 2);
    EXPECT_EQ(r.printed, c.printed);
    std::ifstream in(base / "printed.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.printed);
    std::string summary =
        "replay: exited with status 142\nreplay: beeps 2\nreplay: printer bytes " +
        std::to_string(std::string(c.printed).size()) + "\n";
    // Comparing the whole text also rules out extra lines.
    EXPECT_EQ(r.stderrText, summary);
    EXPECT_EQ(fs::current_path(), before);
  }

  ReplayOptions missing;
  missing.dir = (base / "nowhere").string();
  EXPECT_EQ(runScript("", missing, services).status, 2);
  fs::remove_all(base);
}

TEST(ReplayRunner, SnapsBothPagesWithoutTheCursor) {
  namespace fs = std::filesystem;
  fs::path base = fs::temp_directory_path() / ("fp-snap-" + std::to_string(getpid()));
  fs::create_directories(base);
  ReplayOptions options;
  options.baseDir = base.string();
  // The mouse cursor is shown at the centre by mouseInit + mouseShow.
  auto program = [] {
    kit::setVideoMode(16);
    kit::setHiddenPage(1);
    kit::setPage(1);
    kit::setColor(kit::kMagenta);
    kit::fillRect(0, 639, 0, 349);
    kit::setPage(0);
    kit::setColor(kit::kGreen);
    kit::fillRect(0, 639, 0, 349);
    kit::mouseInit();
    kit::mouseShow(1);
    unsigned char a = 0, e = 0;
    // Blocking here holds both pages still while the snaps are taken.
    kit::getKey(&a, &e);
  };
  ReplayResult r =
      runScript("snap v.png\nsnap h.png hidden\nsnap no/such/dir.png\n", options, program);
  // Only the third snap fails, because its folder does not exist; the first two files are still
  // checked below.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      hasLine(r, "replay: line 3: snap: cannot write " + (base / "no/such/dir.png").string()))
      << r.stderrText;
  for (auto [name, colour] : {std::pair{"v.png", 2}, std::pair{"h.png", 5}}) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(kit::readIndexedPng((base / name).string(), &pixels, &w, &h)) << name;
    ASSERT_EQ(w, kit::kPageWidth);
    ASSERT_EQ(h, kit::kPageHeight);
    int other = 0;
    // Each page is one flat colour, so a single cursor pixel in a picture would be counted.
    for (uint8_t p : pixels) other += p != colour;
    EXPECT_EQ(other, 0) << name;
  }
  fs::remove_all(base);
}

}  // namespace
