#include "kit/web/web_host.h"

#include <emscripten.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "kit/deliver.h"
#include "kit/kit.h"
#include "kit/present/view.h"

// The page's side of the host lives in glue.js (Module.fpWeb); these are the
// calls into it. The waits are asynchronous: the program's stack is unwound
// while the browser runs, and rewound when the promise resolves.

EM_ASYNC_JS(void, fp_web_wait, (double ms, int untilInput),
            { await Module.fpWeb.wait(ms, untilInput != 0); });
EM_ASYNC_JS(void, fp_web_yield, (), { await Module.fpWeb.yieldToBrowser(); });
EM_ASYNC_JS(void, fp_web_end, (int status), { await Module.fpWeb.end(status); });
EM_ASYNC_JS(void, fp_web_make_durable, (), { await Module.fpWeb.makeDurable(); });

EM_JS(void, fp_web_show_screen, (int shown), { Module.fpWeb.showScreen(shown != 0); });
EM_JS(void, fp_web_request_frame, (), { Module.fpWeb.requestFrame(); });
EM_JS(void, fp_web_draw,
      (const uint8_t* rgba, int x, int y, int width, int height, int scaleX, int scaleY),
      { Module.fpWeb.draw(rgba, x, y, width, height, scaleX, scaleY); });
EM_JS(void, fp_web_bell, (), { Module.fpWeb.bell(); });
EM_JS(void, fp_web_printer_open, (), { Module.fpWeb.printerOpen(); });
EM_JS(void, fp_web_printer_write, (const char* bytes, size_t count),
      { Module.fpWeb.printerWrite(bytes, count); });
EM_JS(void, fp_web_printer_close, (), { Module.fpWeb.printerClose(); });
EM_JS(void, fp_web_fatal, (const char* message), { Module.fpWeb.fatal(UTF8ToString(message)); });

namespace kit {

namespace {

// Largest prescaled canvas side, well within what browsers allow.
constexpr int kMaxCanvasSide = 8192;
// A run of empty polls gives the browser a turn this often, so that the
// events a loop of polls waits for can come in; fewer turns waste no time
// on the way in and out of the program's stack.
constexpr int64_t kPollYieldMs = 10;
// A loop watching a held button waits this long for the next event at most.
constexpr double kButtonHeldWaitMs = 10;

class WebHost;
WebHost* theHost = nullptr;

class WebHost final : public Host {
 public:
  WebHost() {
    frame_.resize(static_cast<size_t>(kPageWidth) * kPageHeight);
    rgba_.resize(frame_.size() * 4);
    for (int i = 0; i < 16; ++i) {
      const uint32_t c = kEgaPalette[i];
      // Canvas pixels are R, G, B, A in memory.
      palette_[i] = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    theHost = this;
  }
  ~WebHost() override { theHost = nullptr; }

  bool canShowGraphics() override { return true; }
  void openScreen() override {
    screenOpen_ = true;
    fp_web_show_screen(1);
    screenChanged();
  }
  void closeScreen() override {
    screenOpen_ = false;
    fp_web_show_screen(0);
  }
  void screenChanged() override {
    if (screenOpen_) fp_web_request_frame();
  }

  void idle(Idle kind, int64_t ms) override {
    switch (kind) {
      case Idle::Wait:
        fp_web_wait(static_cast<double>(std::max<int64_t>(ms, 0)), 0);
        lastYieldMs_ = nowMs();
        break;
      case Idle::KeyBlock:
        // Nothing but input can end it: the page sleeps until an event.
        fp_web_wait(-1, 1);
        lastYieldMs_ = nowMs();
        break;
      case Idle::PollEmpty:
        // Polls come in tight loops (a flush of the input, a poll between
        // ticks): never sleep here, only let the browser in now and then.
        if (nowMs() - lastYieldMs_ >= kPollYieldMs) {
          fp_web_yield();
          lastYieldMs_ = nowMs();
        }
        break;
      case Idle::ButtonHeld:
        fp_web_wait(kButtonHeldWaitMs, 1);
        lastYieldMs_ = nowMs();
        break;
    }
  }

  int64_t nowMs() override { return static_cast<int64_t>(emscripten_get_now()); }
  long calendarSeconds() override { return static_cast<long>(std::time(nullptr)); }

  bool hasMouse() override { return true; }
  void bell() override { fp_web_bell(); }

  // The browser's print dialog is always there to take a job.
  int printerStatus() override { return kPrinterReady; }
  bool printerOpen() override {
    fp_web_printer_open();
    return true;
  }
  size_t printerWrite(const char* bytes, size_t count) override {
    fp_web_printer_write(bytes, count);
    return count;
  }
  bool printerClose() override {
    fp_web_printer_close();
    return true;
  }

  void showFatalMessage(const char* message) override {
    fp_web_fatal(message != nullptr ? message : "");
  }

  // The folder is MEMFS over IndexedDB: written there now, the program
  // waiting until it is.
  void makeFilesDurable() override { fp_web_make_durable(); }

  [[noreturn]] void exitProcess(int status) override {
    std::fflush(stdout);
    std::fflush(stderr);
    // Saves the folder to IndexedDB, shows the closing note, and never
    // comes back: the page has nothing more to run.
    fp_web_end(status);
    for (;;) fp_web_wait(-1, 0);
  }

  // ---- From the page --------------------------------------------------------

  void present() {
    if (!screenOpen_) return;
    composeFrame(frame_.data());
    auto* out = reinterpret_cast<uint32_t*>(rgba_.data());
    for (size_t i = 0; i < frame_.size(); ++i) out[i] = palette_[frame_[i] & 15];
    const present::ViewLayout layout = currentLayout();
    fp_web_draw(rgba_.data(), layout.x, layout.y, layout.width, layout.height, layout.scaleX,
                layout.scaleY);
  }

  void resize(int width, int height) {
    outputWidth_ = width;
    outputHeight_ = height;
    screenChanged();
  }

  void mouseTo(int ox, int oy) {
    int px = 0;
    int py = 0;
    present::outputToPage(currentLayout(), ox, oy, &px, &py);
    hostMouseMove(px, py);
  }

  void mouseButton(int button, bool down) {
    if (down) {
      buttonsDown_ |= 1 << button;
    } else if ((buttonsDown_ & (1 << button)) == 0) {
      return;  // a release of a press made outside the page
    } else {
      buttonsDown_ &= ~(1 << button);
    }
    hostMouseButton(button, down);
  }

  // The page lost the focus: a button let go elsewhere never comes back
  // as an event here, and the program would wait for its release for ever.
  void releaseButtons() {
    for (int button = 1; button <= 2; ++button) {
      if ((buttonsDown_ & (1 << button)) != 0) hostMouseButton(button, false);
    }
    buttonsDown_ = 0;
  }

 private:
  present::ViewLayout currentLayout() const {
    return present::layoutView(outputWidth_, outputHeight_, kMaxCanvasSide);
  }

  std::vector<uint8_t> frame_;
  std::vector<uint8_t> rgba_;
  uint32_t palette_[16] = {};
  bool screenOpen_ = false;
  int outputWidth_ = kPageWidth;
  int outputHeight_ = kPageHeight;
  int buttonsDown_ = 0;  // bit n: button n went down on the page
  int64_t lastYieldMs_ = 0;
};

}  // namespace

std::unique_ptr<Host> makeWebHost() { return std::make_unique<WebHost>(); }

namespace web {

bool enterProgramFolder(const std::string& deliveredDir, const std::string& saveDir) {
  std::error_code error;
  std::filesystem::create_directories(saveDir, error);
  // The rule of every user's folder: a user's edited text stays.
  const deliver::Outcome outcome = deliver::bringIn(deliveredDir, saveDir);
  if (!outcome.failed.empty()) std::printf("cannot copy %s\n", outcome.failed.c_str());
  return chdir(saveDir.c_str()) == 0;
}

}  // namespace web

}  // namespace kit

// ---- Calls from the page (glue.js) ------------------------------------------

extern "C" {

EMSCRIPTEN_KEEPALIVE void fp_web_present() {
  if (kit::theHost != nullptr) kit::theHost->present();
}

EMSCRIPTEN_KEEPALIVE void fp_web_resize(int width, int height) {
  if (kit::theHost != nullptr) kit::theHost->resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void fp_web_key(int ascii, int extended) {
  kit::hostKey(static_cast<uint8_t>(ascii), static_cast<uint8_t>(extended));
}

EMSCRIPTEN_KEEPALIVE void fp_web_keypad(int key) { kit::hostKeypad(static_cast<char>(key)); }

EMSCRIPTEN_KEEPALIVE void fp_web_mouse_move(int ox, int oy) {
  if (kit::theHost != nullptr) kit::theHost->mouseTo(ox, oy);
}

EMSCRIPTEN_KEEPALIVE void fp_web_mouse_button(int button, int down) {
  if (kit::theHost != nullptr) kit::theHost->mouseButton(button, down != 0);
}

EMSCRIPTEN_KEEPALIVE void fp_web_focus_lost() {
  if (kit::theHost != nullptr) kit::theHost->releaseButtons();
}

// The program's own tables, for the page: the EGA palette (0xRRGGBB) and the
// Unicode code points of code page 437's characters 128..255.
EMSCRIPTEN_KEEPALIVE const uint32_t* fp_web_palette() { return kit::kEgaPalette; }

EMSCRIPTEN_KEEPALIVE const uint16_t* fp_web_cp437_high() { return kit::kCp437HighHalf; }

// For the page's tests: the visual page's colour indices, and where the
// mouse cursor is drawn over it (x, y, shown).
EMSCRIPTEN_KEEPALIVE const uint8_t* fp_web_visual_page() {
  return kit::pagePixels(kit::visualPage());
}

EMSCRIPTEN_KEEPALIVE int fp_web_cursor(int which) {
  int x = 0;
  int y = 0;
  kit::mouseCursorPosition(&x, &y);
  return which == 0 ? x : which == 1 ? y : (kit::mouseCursorShown() ? 1 : 0);
}

}  // extern "C"
