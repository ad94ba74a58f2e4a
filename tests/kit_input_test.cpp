// Keys, mouse, the clock and the host's services, on the headless host.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kit_fixture.h"

namespace kittest {
namespace {

using InputTest = KitTest;

// Both bytes start at 0xEE, so a pollKey that left one unwritten would show up as 238 instead of
// passing for the 0, 0 that means no key. The result is widened to int so that pairs compare and
// print as numbers.
std::pair<int, int> takeKey() {
  unsigned char a = 0xEE, e = 0xEE;
  kit::pollKey(&a, &e);
  return {a, e};
}

// Each key is sent twice. With Num Lock off, '7' must read as ascii 0 with scan code 71; with it
// on, as ascii 55 with extended 0.
TEST_F(InputTest, KeypadFollowsNumLock) {
  struct Case {
    char key;
    int ascii, extended;  // with Num Lock off
  } cases[] = {{'7', 0, 71}, {'8', 0, 72}, {'9', 0, 73}, {'4', 0, 75}, {'5', 0, 76}, {'6', 0, 77},
               {'1', 0, 79}, {'2', 0, 80}, {'3', 0, 81}, {'0', 0, 82}, {'.', 0, 83}};
  // Read before the loop first sets Num Lock, so this checks the state that SetUp leaves.
  EXPECT_EQ(kit::getNumLock(), 0);
  for (const Case& c : cases) {
    kit::setNumLock(0);
    kit::hostKeypad(c.key);
    EXPECT_EQ(takeKey(), std::pair(c.ascii, c.extended)) << c.key;
    kit::setNumLock(1);
    kit::hostKeypad(c.key);
    EXPECT_EQ(takeKey(), std::pair(int{static_cast<unsigned char>(c.key)}, 0)) << c.key;
  }
  EXPECT_EQ(kit::getNumLock(), 1);
  kit::hostKeypad('x');  // not a keypad key
  // The loop took out every key it sent, so a count above zero here could come from the 'x' alone.
  EXPECT_EQ(kit::keysWaiting(), 0);
}

TEST_F(InputTest, KeyBufferHoldsFifteenPairsInOrder) {
  // Twenty keys are offered and fifteen fit. The reads below expect 'a' to 'o', so it is the
  // newest five, 'p' to 't', that are dropped and not the oldest.
  for (int i = 0; i < 20; ++i) kit::hostKey(static_cast<uint8_t>('a' + i), 30);
  EXPECT_EQ(kit::keysWaiting(), 15);
  EXPECT_EQ(kit::keyWaiting(), 1);
  for (int i = 0; i < 15; ++i) {
    unsigned char a = 0, e = 0;
    kit::getKey(&a, &e);
    EXPECT_EQ(a, 'a' + i);
    EXPECT_EQ(e, 0);  // the scan code goes only with ascii 0
  }
  kit::hostKey(0, 59);  // F1
  EXPECT_EQ(takeKey(), std::pair(0, 59));
  EXPECT_EQ(takeKey(), std::pair(0, 0));
  EXPECT_EQ(kit::keyWaiting(), 0);
  // A blocking read with nobody to give input ends the run.
  unsigned char a = 0, e = 0;
  EXPECT_THROW(kit::getKey(&a, &e), kit::RunEnded);
}

TEST_F(InputTest, IdlePointsComeAfterTheAnswer) {
  // Input handed in during an idle point is seen by the next read only.
  std::vector<kit::Idle> idles;
  // The first takeKey answers 0, 0 and then idles, which queues a 'k' for the second takeKey. The
  // first keyWaiting likewise answers 0 before its idle point queues another 'k', so the next call
  // answers 1.
  host_.setIdleHandler([&](kit::Idle kind, int64_t) {
    idles.push_back(kind);
    if (kind == kit::Idle::PollEmpty) {
      kit::hostKey('k', 0);
      kit::hostMouseButton(1, true);
      kit::hostMouseButton(1, false);
    }
    if (kind == kit::Idle::KeyBlock) kit::hostKey('g', 0);
  });
  EXPECT_EQ(takeKey(), std::pair(0, 0));
  EXPECT_EQ(takeKey(), std::pair(int{'k'}, 0));
  EXPECT_EQ(kit::keyWaiting(), 0);
  EXPECT_EQ(kit::keyWaiting(), 1);
  unsigned char a = 0, e = 0;
  kit::getKey(&a, &e);  // the 'k' handed in by keyWaiting
  // The buffer is empty again, so this read reaches the KeyBlock idle point, where the handler
  // queues the 'g' that lets it return.
  kit::getKey(&a, &e);  // blocks once
  EXPECT_EQ(a, 'g');
  using I = kit::Idle;
  // Reads that found a key waiting add no entry: the three idles belong to the first takeKey, the
  // first keyWaiting and the second getKey.
  EXPECT_EQ(idles, (std::vector<I>{I::PollEmpty, I::PollEmpty, I::KeyBlock}));
}

TEST_F(InputTest, MousePressCountsAndReset) {
  ASSERT_EQ(kit::mouseInit(), 2);
  int x = -1, y = -1, b = -1, n = -1;
  kit::mousePosition(&x, &y, &b);
  // The pointer starts in the middle of the page, 640 / 2 and 350 / 2, with no button down.
  EXPECT_EQ(std::vector({x, y, b}), std::vector({320, 175, 0}));
  kit::hostMouseMove(10, 20);
  kit::hostMouseButton(1, true);
  kit::hostMouseButton(1, false);
  kit::hostMouseMove(30, 40);
  kit::hostMouseButton(1, true);
  kit::hostMouseButton(2, true);
  // Counts presses, not buttons held, so the press already released is included. Looking does not
  // reset the count: mouseButtonPresses still finds 2 below.
  EXPECT_EQ(kit::pressesWaiting(1), 2);
  kit::mousePosition(&x, &y, &b);
  // The buttons are a bit mask: button 1 gives 1, button 2 gives 2, and both held give 3.
  EXPECT_EQ(std::vector({x, y, b}), std::vector({30, 40, 3}));
  kit::mouseButtonPresses(1, &n, &x, &y);
  // The position is that of the latest press, 30, 40, and not that of the first one at 10, 20.
  EXPECT_EQ(std::vector({n, x, y}), std::vector({2, 30, 40}));
  kit::mouseButtonPresses(1, &n, &x, &y);  // read resets the count
  EXPECT_EQ(std::vector({n, x, y}), std::vector({0, 0, 0}));
  kit::mouseButtonPresses(2, &n, &x, &y);
  // Button 2 still has its press, since reading button 1 resets that button's count alone.
  EXPECT_EQ(std::vector({n, x, y}), std::vector({1, 30, 40}));
  kit::mouseButtonPresses(3, &n, &x, &y);
  EXPECT_EQ(std::vector({n, x, y}), std::vector({0, 0, 0}));
  // Held: each look at the position lets a millisecond pass.
  const int64_t before = host_.clockMs();
  kit::mousePosition(&x, &y, &b);
  kit::mousePosition(&x, &y, &b);
  // A loop that watches the position until a button is released therefore sees the clock move.
  // With no button down, the look further below adds nothing.
  EXPECT_EQ(host_.clockMs(), before + 2);
  kit::hostMouseButton(1, false);
  kit::hostMouseButton(2, false);
  kit::mousePosition(&x, &y, &b);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(host_.clockMs(), before + 2);
  // mouseInit starts counting afresh.
  kit::hostMouseButton(2, true);
  kit::mouseInit();
  EXPECT_EQ(kit::pressesWaiting(2), 0);
}

TEST_F(InputTest, MouseLimitsConfineEveryMove) {
  ASSERT_EQ(kit::mouseInit(), 2);
  kit::mouseLimits(100, 200, 50, 60);  // moves the centre inside
  int x, y, b;
  kit::mousePosition(&x, &y, &b);
  // The arguments are the x range, then the y range. The centre 320, 175 lies beyond both and
  // moves to the nearest allowed point, 200, 60.
  EXPECT_EQ(std::pair(x, y), std::pair(200, 60));
  struct Case {
    int x, y, wantX, wantY;
  } cases[] = {{150, 55, 150, 55}, {0, 0, 100, 50}, {999, 999, 200, 60}, {-5, 58, 100, 58}};
  for (const Case& c : cases) {
    kit::mouseMoveTo(c.x, c.y);
    kit::mousePosition(&x, &y, &b);
    EXPECT_EQ(std::pair(x, y), std::pair(c.wantX, c.wantY)) << "mouseMoveTo";
    kit::hostMouseMove(c.x, c.y);
    kit::mousePosition(&x, &y, &b);
    EXPECT_EQ(std::pair(x, y), std::pair(c.wantX, c.wantY)) << "hostMouseMove";
  }
  kit::mouseLimits(-50, 9999, -50, 9999);  // the page is the widest limit
  kit::hostMouseMove(9999, -7);
  kit::mousePosition(&x, &y, &b);
  EXPECT_EQ(std::pair(x, y), std::pair(639, 0));
}

TEST_F(InputTest, MouseShowDoesNotNestAndCursorIsOnlyInTheFrame) {
  ASSERT_EQ(kit::mouseInit(), 2);
  EXPECT_FALSE(kit::mouseCursorShown());
  kit::mouseShow(1);
  kit::mouseShow(1);
  kit::mouseShow(1);
  EXPECT_TRUE(kit::mouseCursorShown());
  // One hide undoes all three shows, because the cursor is a plain on or off state and not a
  // counter.
  kit::mouseShow(0);
  EXPECT_FALSE(kit::mouseCursorShown());
  kit::mouseShow(1);
  kit::mouseMoveTo(636, 347);  // the arrow runs off the corner
  // 99 is no colour used here, so a pixel that composeFrame failed to write would differ from the
  // page in the last comparison.
  std::vector<uint8_t> frame(kit::kPageWidth * kit::kPageHeight, 99);
  paint(0, 4);
  kit::composeFrame(frame.data());
  EXPECT_EQ(frame[347 * 640 + 636], 0);   // the tip: outline
  EXPECT_EQ(frame[349 * 640 + 637], 15);  // fill
  EXPECT_EQ(frame[100 * 640 + 100], 4);
  EXPECT_EQ(count(0, 4), kit::kPageWidth * kit::kPageHeight);  // never in the page
  kit::mouseShow(0);
  kit::composeFrame(frame.data());
  EXPECT_EQ(frame, page(0));
}

TEST(InputNoMouse, EveryMouseCallGivesZeros) {
  kit::HeadlessOptions options;
  options.mouse = false;
  kit::HeadlessHost host(options);
  kit::setHost(&host);
  kit::setVideoMode(16);
  // -1 stands against the 2 that the other tests get from a host with a mouse.
  EXPECT_EQ(kit::mouseInit(), -1);
  kit::hostMouseMove(10, 10);
  kit::hostMouseButton(1, true);
  kit::mouseMoveTo(50, 50);
  kit::mouseShow(1);
  EXPECT_FALSE(kit::mouseCursorShown());
  // The sevens prove that the calls store zeros rather than leave their outputs alone.
  int x = 7, y = 7, b = 7, n = 7;
  kit::mousePosition(&x, &y, &b);
  EXPECT_EQ(std::vector({x, y, b}), std::vector({0, 0, 0}));
  kit::mouseButtonPresses(1, &n, &x, &y);
  EXPECT_EQ(std::vector({n, x, y}), std::vector({0, 0, 0}));
  kit::setHost(nullptr);
}

TEST_F(InputTest, WaitTicksCountsBoundariesOfTheBiosClock) {
  // Tick k starts at ceil(k * 65536000 / 1193182) ms: 0, 55, 110, 165, 220, ...
  struct Case {
    int64_t startMs;
    int ticks;
    int64_t endMs;
  } cases[] = {
      {0, 1, 55},       {0, 2, 110},           {54, 1, 55},    {55, 1, 110},
      {56, 1, 110},     {0, 18, 989},          {0, 182, 9997}, {1000, 0, 1000},
      {1000, -3, 1000}, {3600000, 1, 3600031},  // an hour in: tick 65544 starts at 3600030.9 ms
  };
  // A wait ends on the n-th tick boundary after its start, so its length varies: one tick from 54
  // ms takes 1 ms, but from 55 ms, exactly on a boundary, it runs to 110. Zero or negative counts
  // return at once.
  for (const Case& c : cases) {
    kit::HeadlessHost host;
    kit::setHost(&host);
    host.advanceMs(c.startMs);
    host.setIdleHandler([&](kit::Idle kind, int64_t ms) {
      ASSERT_EQ(kind, kit::Idle::Wait);
      // Passing at most 7 ms a call forces waitTicks to ask again until its boundary is reached;
      // the 55 ms case needs at least eight calls.
      host.advanceMs(ms < 7 ? ms : 7);  // a host may return early
    });
    kit::waitTicks(c.ticks);
    EXPECT_EQ(host.clockMs(), c.endMs) << c.startMs << " + " << c.ticks << " ticks";
  }
  // Each case's host dies with its iteration, so the kit must not be left pointing at the last
  // one.
  kit::setHost(&host_);
}

TEST_F(InputTest, DelayWaitsItsMillisecondsAndHonoursTheCloseHook) {
  kit::delayMs(250);
  EXPECT_EQ(host_.clockMs(), 250);
  kit::delayMs(0);
  kit::delayMs(-5);
  EXPECT_EQ(host_.clockMs(), 250);
  // Whole seconds, rounded down: 250 ms gives 0, and 250 + 1750 = 2000 ms gives 2.
  EXPECT_EQ(kit::clockSeconds(), 0);
  host_.advanceMs(1750);
  EXPECT_EQ(kit::clockSeconds(), 2);

  // Static so that the hook can count without a capture, and set to 0 again because a static keeps
  // its value if the test is repeated in one process.
  static int closes = 0;
  closes = 0;
  kit::setCloseHook([] {
    ++closes;
    kit::exitProcess(0);
  });
  // The clock stands at 2000 and moves in steps of at most 10 ms, so the close request comes at
  // 2100, a tenth of the way into the 1000 ms delay.
  host_.setIdleHandler([&](kit::Idle, int64_t ms) {
    host_.advanceMs(ms < 10 ? ms : 10);
    if (host_.clockMs() >= 2100) kit::hostCloseRequested();
  });
  try {
    kit::delayMs(1000);
    ADD_FAILURE() << "the close hook did not end the wait";
  } catch (const kit::ProcessExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(host_.clockMs(), 2100);
  unsigned char a, e;
  kit::pollKey(&a, &e);  // the request was answered once
  EXPECT_EQ(closes, 1);
}

TEST(InputServices, BellPrinterAndExit) {
  const std::string out = std::string(FP_BINARY_DIR) + "/kit_printer_out.txt";
  // Text left by an earlier run could otherwise satisfy the check of the file at the end.
  std::remove(out.c_str());
  struct Case {
    int status;
    bool prints;
  } cases[] = {{kit::kPrinterReady, true},
               {kit::kPrinterBusy, false},
               {kit::kPrinterOffline, false},
               {kit::kPrinterPaperOut, false}};
  for (const Case& c : cases) {
    kit::HeadlessOptions options;
    options.printerStatus = c.status;
    options.printerOutPath = out;
    options.startSeconds = 1000;
    kit::HeadlessHost host(options);
    kit::setHost(&host);
    EXPECT_EQ(kit::printerStatus(), c.status);
    EXPECT_EQ(kit::printerOpen(), c.prints ? 1 : 0);
    EXPECT_EQ(kit::printerWrite("ab", 2), c.prints ? 2u : 0u);
    EXPECT_EQ(kit::printerWrite("cde", 3), c.prints ? 3u : 0u);
    kit::printerClose();
    EXPECT_EQ(host.printed(), c.prints ? "abcde" : "");
    // The two writes between one open and one close make a single job.
    EXPECT_EQ(host.printJobs(), c.prints ? 1 : 0);
    kit::bell();
    kit::bell();
    EXPECT_EQ(host.beeps(), 2);
    EXPECT_EQ(kit::clockSeconds(), 1000);
    EXPECT_THROW(kit::exitProcess(3), kit::ProcessExit);
  }
  std::stringstream file;
  file << std::ifstream(out).rdbuf();
  // The ready printer runs first and the other three share its path, so they must also leave the
  // finished file as it is.
  EXPECT_EQ(file.str(), "abcde");  // written only while ready
  kit::setHost(nullptr);
}

// What the host was shown of a fatal message while standard output went to
// `fd`.
std::string fatalMessageShownWithStdoutOn(int fd) {
  // Text still buffered would otherwise come out on `fd` after the switch.
  std::fflush(stdout);
  // Keeps the real standard output open, since dup2 closes descriptor 1 before reusing it; the
  // copy is put back and closed below.
  const int saved = dup(1);
  dup2(fd, 1);
  kit::HeadlessHost host;
  kit::setHost(&host);
  kit::showFatalMessage("File missing.");
  kit::setHost(nullptr);
  dup2(saved, 1);
  close(saved);
  return host.fatalMessage();
}

// A user who started the program from a desktop sees the message in a box;
// one at a terminal reads it there, and gets no box.
TEST(InputServices, FatalMessageBoxOnlyWhereStandardOutputIsNoTerminal) {
  // /dev/null is a device but no terminal, so it stands for a start from the desktop.
  const int file = open("/dev/null", O_WRONLY);
  ASSERT_GE(file, 0);
  EXPECT_EQ(fatalMessageShownWithStdoutOn(file), "File missing.");
  close(file);

  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  // The terminal side can be opened only after these calls have granted and unlocked it.
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    GTEST_SKIP() << "no pseudo-terminal here";
  }
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  EXPECT_EQ(fatalMessageShownWithStdoutOn(terminal), "");
  close(terminal);
  close(master);
}

}  // namespace
}  // namespace kittest

namespace kittest {
namespace {

// Counts the host's notices that the visible frame changed.
class CountingHost : public kit::HeadlessHost {
 public:
  void screenChanged() override { ++changes; }
  int changes = 0;
};

TEST(InputFrame, HostHearsOfEveryVisibleChangeOnly) {
  CountingHost host;
  kit::setHost(&host);
  kit::setVideoMode(16);
  kit::setHiddenPage(1);
  ASSERT_EQ(kit::mouseInit(), 2);
  // Drawing now goes to page 1 while page 0 stays the visible one, which the first two steps
  // depend on.
  kit::setPage(1);
  struct Step {
    const char* what;
    // A plain function pointer suffices, as the steps capture nothing and act through the kit's
    // global state.
    void (*run)();
    bool visible;
  } steps[] = {
      {"draw on the hidden page",
       [] {
         kit::fillRect(0, 9, 0, 9);
         kit::drawText("A", 1);
         kit::erasePage();
       },
       false},
      {"mouse moves while hidden",
       [] {
         kit::hostMouseMove(5, 5);
         kit::mouseMoveTo(9, 9);
       },
       false},
      {"back to the visual page", [] { kit::setPage(0); }, true},
      {"fillRect", [] { kit::fillRect(0, 9, 0, 9); }, true},
      {"drawBox", [] { kit::drawBox(0, 9, 0, 9); }, true},
      {"restoreRect", [] { kit::restoreRect(0, 9, 0, 9); }, true},
      {"drawText", [] { kit::drawText("A", 1); }, true},
      {"line",
       [] {
         kit::setWorld(0, 639, 0, 349);
         kit::moveToWorld(1, 1);
         kit::drawToWorld(5, 5);
       },
       true},
      {"mouseShow", [] { kit::mouseShow(1); }, true},
      {"host mouse move while shown", [] { kit::hostMouseMove(50, 50); }, true},
      {"mouseHide", [] { kit::mouseShow(0); }, true},
  };
  // The steps build on each other and must keep their order: the page switched back to 0 serves
  // all later drawing, and the shown mouse move needs the mouseShow before it.
  for (const Step& s : steps) {
    host.changes = 0;
    s.run();
    // Any number of notices above zero will do, so a call may report its change in several parts.
    EXPECT_EQ(host.changes > 0, s.visible) << s.what;
  }
  kit::setHost(nullptr);
}

}  // namespace
}  // namespace kittest
