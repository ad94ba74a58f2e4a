// The desktop host's event loop on SDL's dummy video driver: a window that
// no one sees, fed with events through SDL_PushEvent, and the host's own
// count of its waits and pictures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/host.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_host.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t msSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The host in graphics mode with the mouse, its window on the dummy driver.
class DesktopEventLoop : public testing::Test {
 protected:
  static void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  void SetUp() override {
    useDummyDrivers();
    host_ = kit::makeDesktopHost();
    kit::setHost(host_.get());
    ASSERT_EQ(kit::testMode(16, 2), 1) << SDL_GetError();
    kit::setVideoMode(16);
    ASSERT_EQ(kit::mouseInit(), 2);
    kit::keyWaiting();  // the events of the new window
  }

  void TearDown() override {
    kit::setVideoMode(3);
    kit::setHost(nullptr);
    host_.reset();
  }

  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static SDL_Event button(bool down, uint8_t which) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 100;
    e.button.y = 100;
    return e;
  }

  static SDL_Event key(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }

  static SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
  }

  static SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  }

  static int buttons() {
    int x = 0, y = 0, held = 0;
    kit::mousePosition(&x, &y, &held);
    return held;
  }

  kit::DesktopCounters counters() const { return host_->counters(); }

  std::unique_ptr<kit::DesktopHost> host_;
};

TEST_F(DesktopEventLoop, AHeldButtonSleepsUntilTheNextEventAndWakesAtTheRelease) {
  push(button(true, SDL_BUTTON_LEFT));
  kit::keyWaiting();
  ASSERT_EQ(buttons(), 1);

  // Nothing comes for 300 ms: each read of the held button waits for an
  // event, 10 ms at most, so there are about 30 reads, not millions.
  const kit::DesktopCounters before = counters();
  const Clock::time_point start = Clock::now();
  int reads = 0;
  while (msSince(start) < 300) {
    ASSERT_EQ(buttons(), 1);
    ++reads;
  }
  const kit::DesktopCounters after = counters();
  EXPECT_LE(reads, 40);
  EXPECT_GE(reads, 3);
  EXPECT_LE(after.polls - before.polls, 3);  // it sleeps, it does not poll
  EXPECT_GE(after.waits - before.waits, reads - 3);

  // The release, pushed from another thread 100 ms on, ends the wait at once.
  std::thread releaser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SDL_Event up = button(false, SDL_BUTTON_LEFT);
    SDL_PushEvent(&up);
  });
  const Clock::time_point held = Clock::now();
  reads = 0;
  while (buttons() != 0) ++reads;
  const int64_t heldMs = msSince(held);
  releaser.join();
  EXPECT_GE(heldMs, 90);
  EXPECT_LT(heldMs, 1000);
  EXPECT_LE(reads, 15);
}

TEST_F(DesktopEventLoop, FocusLossReleasesTheHeldButtons) {
  push(button(true, SDL_BUTTON_LEFT));
  push(button(true, SDL_BUTTON_RIGHT));
  kit::keyWaiting();
  ASSERT_EQ(buttons(), 3);
  // The buttons come up in another window, whose events never come here.
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  int reads = 1;
  while (buttons() != 0 && reads < 100) ++reads;
  EXPECT_EQ(buttons(), 0);
  EXPECT_LE(reads, 3);
  // The presses stay counted: the program sees the clicks that were made.
  int count = 0, x = 0, y = 0;
  kit::mouseButtonPresses(1, &count, &x, &y);
  EXPECT_EQ(count, 1);
  kit::mouseButtonPresses(2, &count, &x, &y);
  EXPECT_EQ(count, 1);
}

TEST_F(DesktopEventLoop, AltEnterHeldSwitchesOnceAndAgainOnlyAtTheNextPress) {
  const SDL_Event press = key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, false);
  const SDL_Event repeat = key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true);
  push(press);
  for (int i = 0; i < 5; ++i) push(repeat);  // the key held: the desktop repeats it
  kit::keyWaiting();
  EXPECT_EQ(counters().modeChanges, 1);
  SDL_Window* window = SDL_GetWindowFromID(1);
  for (Uint32 id = 2; window == nullptr && id < 64; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);

  push(press);
  push(repeat);
  kit::keyWaiting();
  EXPECT_EQ(counters().modeChanges, 2);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_EQ(kit::keysWaiting(), 0);  // none of it reached the program
}

TEST_F(DesktopEventLoop, TypedTextAndKeysReachTheBiosKeyPairs) {
  struct Case {
    std::vector<SDL_Event> events;
    std::vector<std::pair<int, int>> pairs;  // (ascii, extended) in order
  };
  const Case cases[] = {
      {{text("aZ ")}, {{'a', 0}, {'Z', 0}, {' ', 0}}},
      {{text("\xC3\xA9\xE2\x96\x91")}, {{0x82, 0}, {0xB0, 0}}},  // é, light shade
      {{key(SDL_SCANCODE_UP, SDLK_UP, 0, false)}, {{0, 72}}},
      {{key(SDL_SCANCODE_RETURN, SDLK_RETURN, 0, false)}, {{13, 0}}},
      {{key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, false)}, {{27, 0}}},
      // Typing repeats keys: each repeat is a key, as on the BIOS.
      {{key(SDL_SCANCODE_DOWN, SDLK_DOWN, 0, false), key(SDL_SCANCODE_DOWN, SDLK_DOWN, 0, true)},
       {{0, 80}, {0, 80}}},
      // Ctrl+A once, though some desktops bring its letter as text as well.
      {{key(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, false), text("a")}, {{1, 0}}},
      // The keypad by the kit's Num Lock (off in the menus): Home, not "7"
      // twice from the key and its text.
      {{key(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, false), text("7")}, {{0, 71}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "first pair " << c.pairs[0].first << "," << c.pairs[0].second);
    for (const SDL_Event& e : c.events) push(e);
    kit::keyWaiting();
    for (const auto& [ascii, extended] : c.pairs) {
      ASSERT_GT(kit::keysWaiting(), 0);
      unsigned char a = 0, x = 0;
      kit::getKey(&a, &x);
      EXPECT_EQ(a, ascii);
      EXPECT_EQ(x, extended);
    }
    EXPECT_EQ(kit::keysWaiting(), 0);
  }
}

TEST_F(DesktopEventLoop, ASizeOrModeChangeAndADeviceResetAreDrawnAtOnce) {
  kit::delayMs(40);  // the first picture is out
  struct Case {
    const char* name;
    SDL_Event event;
    int textureBuilds;  // new page textures
  };
  SDL_Event deviceReset{};
  deviceReset.type = SDL_RENDER_DEVICE_RESET;
  SDL_Event targetsReset{};
  targetsReset.type = SDL_RENDER_TARGETS_RESET;
  const Case cases[] = {
      {"size changed", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), 0},
      {"resized", windowEvent(SDL_WINDOWEVENT_RESIZED), 0},
      {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), 0},
      {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), 0},
      {"device reset", deviceReset, 1},  // every texture lost: made again
      {"targets reset", targetsReset, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each right after the last picture, well within one frame interval.
    const kit::DesktopCounters before = counters();
    push(c.event);
    kit::keyWaiting();
    const kit::DesktopCounters after = counters();
    EXPECT_EQ(after.presents, before.presents + 1);
    EXPECT_EQ(after.textureBuilds, before.textureBuilds + c.textureBuilds);
  }
}

// The close hook of a program: its orderly exit, which leaves graphics mode
// and ends the process through the host.
void orderlyExit() {
  kit::setVideoMode(3);
  std::fputs("orderly exit\n", stderr);
  kit::exitProcess(0);
}

// A program that waits for a key, on a window whose user asked to close it.
[[noreturn]] void waitForAKeyWhileClosing() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<kit::DesktopHost> host = kit::makeDesktopHost();
  kit::setHost(host.get());
  kit::setVideoMode(16);
  kit::setCloseHook(orderlyExit);
  kit::bell();  // the bell's device open, to be closed before SDL ends
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  unsigned char ascii = 0;
  unsigned char extended = 0;
  kit::getKey(&ascii, &extended);  // the close request ends this wait
  std::fputs("the wait went on\n", stderr);
  std::exit(3);
}

TEST(DesktopShutdown, ACloseRequestEndsInTheOrderlyExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(waitForAKeyWhileClosing(), testing::ExitedWithCode(0), "orderly exit");
}

}  // namespace
