#include "kit/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/present/view.h"
#include "kit/sdl/bell.h"
#include "kit/sdl/keys.h"
#include "kit/sdl/printer_cups.h"
#include "kit/sdl/window_icon.h"

namespace kit {

namespace {

using desktop::KeyAction;
using present::ViewLayout;

// At most one present per display frame, but for a change of the window's
// size or mode, which is drawn at once.
constexpr uint64_t kFrameMs = 16;
// A blocking read comes back this often even without input, so that a
// Ctrl+C from the terminal (seen by the kit, not by SDL) ends it soon.
constexpr uint64_t kKeyBlockSliceMs = 250;
// A loop that watches a held button waits this long for the next event at
// most, as the web host does.
constexpr uint64_t kButtonHeldWaitMs = 10;
// The smallest window: the page one window pixel a page pixel across.
constexpr int kMinWindowWidth = 640;
constexpr int kMinWindowHeight = 480;

constexpr const char* kTitle = "Fingerpalaver";

// Whether the user chose SDL's virtual video driver `driver` by naming it in
// SDL_VIDEODRIVER (a comma-separated list), rather than SDL falling back to
// it for want of a display.
bool driverNamedOnPurpose(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked == nullptr) return false;
  std::string list = asked;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return true;
    start = end + 1;
  }
  return false;
}

// What ends a wait before its deadline.
enum class Until {
  Time,   // only the deadline (or a close request)
  Input,  // a key or a button
  Event,  // anything the window sends
};

class SdlHost final : public DesktopHost {
 public:
  SdlHost() {
    // The program waits for the user most of the time: let the desktop's
    // screen saver and compositor do their work meanwhile.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_Init(0);
    frame_.resize(static_cast<size_t>(kPageWidth) * kPageHeight);
  }

  ~SdlHost() override { quitSdl(); }

  bool canShowGraphics() override {
    if (!startVideo()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool virtualDriver = driver != nullptr && (SDL_strcasecmp(driver, "offscreen") == 0 ||
                                                     SDL_strcasecmp(driver, "dummy") == 0);
    if (virtualDriver && !driverNamedOnPurpose(driver)) {
      // No display: SDL would draw into memory nobody sees.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    return true;
  }

  void openScreen() override {
    if (window_ != nullptr) {
      dirty_ = true;
      return;
    }
    if (!startVideo()) fail("cannot start the video system");
    SDL_Rect usable{};
    int usableWidth = 0;
    int usableHeight = 0;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      usableWidth = usable.w;
      usableHeight = usable.h;
    }
    int width = 0;
    int height = 0;
    present::defaultWindowSize(usableWidth, usableHeight, &width, &height);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) fail("cannot open the window");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) fail("cannot draw into the window");
    // After the renderer, which may have made the window anew for itself.
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    setIcon();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
    if (!makePageTexture()) fail("cannot make the page texture");
    lastPageX_ = lastPageY_ = -1;
    // The kit draws its own mouse cursor into the frame.
    SDL_ShowCursor(SDL_DISABLE);
    redrawAtOnce();
    serviceTimers(SDL_GetTicks64());
  }

  void closeScreen() override {
    destroyWindow();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void screenChanged() override { dirty_ = true; }

  void idle(Idle kind, int64_t ms) override {
    const uint64_t now = SDL_GetTicks64();
    switch (kind) {
      case Idle::Wait:
        waitUntil(now + static_cast<uint64_t>(std::max<int64_t>(ms, 0)), Until::Time);
        break;
      case Idle::KeyBlock:
        waitUntil(now + kKeyBlockSliceMs, Until::Input);
        break;
      case Idle::PollEmpty:
        // The program's input loops wait a clock tick between their polls,
        // and a flush of the input polls only until nothing is left: here
        // only what is pending.
        pump(0);
        serviceTimers(SDL_GetTicks64());
        break;
      case Idle::ButtonHeld:
        // The wait for a button's release reads the mouse in a loop of its
        // own, without a tick between: sleep until the next event.
        waitUntil(now + kButtonHeldWaitMs, Until::Event);
        break;
    }
  }

  DesktopCounters counters() const override { return counters_; }

  int64_t nowMs() override { return static_cast<int64_t>(SDL_GetTicks64()); }
  long calendarSeconds() override { return static_cast<long>(std::time(nullptr)); }

  bool hasMouse() override { return true; }
  void bell() override { bell_.ring(SDL_GetTicks64()); }

  int printerStatus() override { return desktop::printerStatus(); }
  bool printerOpen() override { return desktop::printerOpen(); }
  size_t printerWrite(const char* bytes, size_t count) override {
    return desktop::printerWrite(bytes, count);
  }
  bool printerClose() override { return desktop::printerClose(); }

  void showFatalMessage(const char* message) override {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Fails quietly where there is no desktop to show it on.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), window_);
  }

  [[noreturn]] void exitProcess(int status) override {
    quitSdl();
    std::fflush(stdout);
    std::exit(status);
  }

 private:
  bool startVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }

  [[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fingerpalaver: %s: %s\n", what, SDL_GetError());
    exitProcess(1);
  }

  // The bell first: its device belongs to the audio system SDL_Quit ends.
  void quitSdl() {
    bell_.close();
    destroyWindow();
    SDL_Quit();
  }

  void destroyWindow() {
    destroyTextures();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    dirty_ = false;
    urgent_ = false;
  }

  void destroyTextures() {
    if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
    if (page_ != nullptr) SDL_DestroyTexture(page_);
    prescaled_ = nullptr;
    page_ = nullptr;
  }

  bool makePageTexture() {
    page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              kPageWidth, kPageHeight);
    if (page_ == nullptr) return false;
    SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
    ++counters_.textureBuilds;
    return true;
  }

  // The icon of the desktop's menus, built into the program (see
  // window_icon.h); a window manager that shows none is no fault.
  void setIcon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(desktop::kWindowIconRgba), desktop::kWindowIconSize,
        desktop::kWindowIconSize, 32, desktop::kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  // Draws the picture at the next look at the timers, without waiting for
  // the frame interval: a window of a new size or mode shows it at once.
  void redrawAtOnce() {
    dirty_ = true;
    urgent_ = true;
  }

  // Sleeps until `deadline` while handling events; earlier once the user
  // asked to close, or once what `until` names came in.
  void waitUntil(uint64_t deadline, Until until) {
    inputArrived_ = false;
    eventArrived_ = false;
    for (;;) {
      const uint64_t now = SDL_GetTicks64();
      serviceTimers(now);
      if (closePending_) {
        // Once: without a close hook the program goes on waiting as before.
        closePending_ = false;
        return;
      }
      if (now >= deadline) return;
      if (until == Until::Input && inputArrived_) return;
      if (until == Until::Event && eventArrived_) return;
      const uint64_t wake = std::min(deadline, nextTimerMs(now));
      pump(wake > now ? static_cast<int>(wake - now) : 0);
    }
  }

  // Handles the events that come within `timeoutMs` (0: those pending).
  void pump(int timeoutMs) {
    if (timeoutMs > 0) {
      ++counters_.waits;
    } else {
      ++counters_.polls;
    }
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
      // No window, so no events: only the time passes.
      if (timeoutMs > 0) SDL_Delay(static_cast<Uint32>(timeoutMs));
      return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs) == 0) return;
    handle(event);
    while (SDL_PollEvent(&event) != 0) handle(event);
  }

  uint64_t nextTimerMs(uint64_t now) const {
    uint64_t next = bell_.nextTidyMs();
    if (dirty_ && window_ != nullptr) {
      next = std::min(next, urgent_ ? now : lastPresentMs_ + kFrameMs);
    }
    return next;
  }

  void serviceTimers(uint64_t now) {
    if (dirty_ && window_ != nullptr && (urgent_ || now >= lastPresentMs_ + kFrameMs)) {
      present(now);
    }
    bell_.tidy(now);
  }

  void handle(const SDL_Event& event) {
    ++counters_.events;
    eventArrived_ = true;
    switch (event.type) {
      case SDL_QUIT:
        closePending_ = true;
        hostCloseRequested();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_MOVED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            redrawAtOnce();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button let go in another window never comes back as an event
            // here; the program would wait for its release for ever.
            for (int button = 1; button <= 2; ++button) {
              if ((buttonsDown_ & (1 << button)) != 0) {
                hostMouseButton(button, false);
                inputArrived_ = true;
              }
            }
            buttonsDown_ = 0;
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        // The prescaled picture is drawn anew at every present.
        redrawAtOnce();
        break;
      case SDL_RENDER_DEVICE_RESET:
        // Every texture is lost with the device: make them again.
        destroyTextures();
        makePageTexture();
        redrawAtOnce();
        break;
      case SDL_KEYDOWN:
        keyDown(event.key.keysym, event.key.repeat != 0);
        break;
      case SDL_TEXTINPUT:
        textInput(event.text.text);
        break;
      case SDL_MOUSEMOTION:
        mouseTo(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        mouseTo(event.button.x, event.button.y);
        const int button = event.button.button == SDL_BUTTON_LEFT    ? 1
                           : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                     : 0;
        if (button != 0) {
          const bool down = event.type == SDL_MOUSEBUTTONDOWN;
          if (down) {
            buttonsDown_ |= 1 << button;
          } else {
            buttonsDown_ &= ~(1 << button);
          }
          hostMouseButton(button, down);
          inputArrived_ = true;
        }
        break;
      }
      default:
        break;
    }
  }

  void keyDown(const SDL_Keysym& keysym, bool repeat) {
    dropText_ = false;
    const KeyAction action = desktop::translateKeyDown(keysym.scancode, keysym.sym, keysym.mod);
    switch (action.kind) {
      case KeyAction::kNone:
        return;
      case KeyAction::kToggleFullscreen:
        // One switch a press: Alt+Enter held must not flicker between the two.
        if (!repeat) toggleFullscreen();
        return;
      case KeyAction::kKey:
        hostKey(action.ascii, action.extended);
        // Ctrl+letter may bring its letter as text too on some desktops.
        dropText_ = (keysym.mod & KMOD_CTRL) != 0;
        break;
      case KeyAction::kKeypad:
        hostKeypad(action.keypad);
        // With the desktop's Num Lock on, the same press comes again as text.
        dropText_ = true;
        break;
    }
    inputArrived_ = true;
  }

  void textInput(const char* utf8) {
    if (dropText_) {
      dropText_ = false;
      return;
    }
    for (char c : desktop::cp437FromUtf8(utf8)) {
      hostKey(static_cast<uint8_t>(c), 0);
      inputArrived_ = true;
    }
  }

  void mouseTo(int windowX, int windowY) {
    if (window_ == nullptr || renderer_ == nullptr) return;
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    // Window points and output pixels differ on high-density displays.
    const int ox = static_cast<int>(static_cast<int64_t>(windowX) * outputWidth / windowWidth);
    const int oy = static_cast<int>(static_cast<int64_t>(windowY) * outputHeight / windowHeight);
    const ViewLayout layout = present::layoutView(outputWidth, outputHeight, maxTextureSize_);
    int px = 0;
    int py = 0;
    present::outputToPage(layout, ox, oy, &px, &py);
    // A press or release where the mouse already was moves nothing, so it
    // costs no new picture.
    if (px == lastPageX_ && py == lastPageY_) return;
    lastPageX_ = px;
    lastPageY_ = py;
    hostMouseMove(px, py);
  }

  void toggleFullscreen() {
    if (window_ == nullptr) return;
    // The window's own flags, since the window manager may have changed them.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      // The window stays as it was.
      std::fprintf(stderr, "fingerpalaver: cannot switch to the %s: %s\n",
                   full ? "window" : "full screen", SDL_GetError());
      return;
    }
    ++counters_.modeChanges;
    redrawAtOnce();
  }

  // The texture of the nearest-neighbour prescale for `layout`, made anew
  // when the factors change; null where the renderer cannot draw into one.
  SDL_Texture* prescaledTexture(const ViewLayout& layout) {
    if (!targets_) return nullptr;
    const int width = kPageWidth * layout.scaleX;
    const int height = kPageHeight * layout.scaleY;
    if (prescaled_ != nullptr && prescaledWidth_ == width && prescaledHeight_ == height) {
      return prescaled_;
    }
    if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
    prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
    prescaledWidth_ = width;
    prescaledHeight_ = height;
    if (prescaled_ == nullptr) {
      targets_ = false;
      return nullptr;
    }
    SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    return prescaled_;
  }

  // The renderer cannot draw into textures after all: the page is scaled
  // straight to the window from now on.
  void dropPrescale() {
    targets_ = false;
    if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);  // also ends it as the target
    prescaled_ = nullptr;
  }

  void present(uint64_t now) {
    dirty_ = false;
    urgent_ = false;
    lastPresentMs_ = now;
    ++counters_.presents;
    // A device reset whose textures could not be made again: try once more.
    if (page_ == nullptr && !makePageTexture()) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderPresent(renderer_);
      return;
    }
    composeFrame(frame_.data());
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(page_, nullptr, &pixels, &pitch) == 0) {
      present::indicesToArgb(frame_.data(), static_cast<uint32_t*>(pixels),
                             static_cast<size_t>(pitch) / sizeof(uint32_t));
      SDL_UnlockTexture(page_);
    }
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const ViewLayout layout = present::layoutView(outputWidth, outputHeight, maxTextureSize_);

    // Whole-factor nearest-neighbour prescale keeps every stroke the same
    // width; the linear step to the window's size then only softens edges.
    SDL_Texture* source = page_;
    if (SDL_Texture* prescaled = prescaledTexture(layout)) {
      if (SDL_SetRenderTarget(renderer_, prescaled) == 0) {
        SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
        if (SDL_SetRenderTarget(renderer_, nullptr) == 0) {
          source = prescaled;
        } else {
          dropPrescale();
        }
      } else {
        dropPrescale();
      }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect picture{layout.x, layout.y, layout.width, layout.height};
    SDL_RenderCopy(renderer_, source, nullptr, &picture);
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* page_ = nullptr;
  SDL_Texture* prescaled_ = nullptr;
  int prescaledWidth_ = 0;
  int prescaledHeight_ = 0;
  bool targets_ = false;
  int maxTextureSize_ = 0;

  std::vector<uint8_t> frame_;
  bool dirty_ = false;   // the picture is to be drawn again
  bool urgent_ = false;  // at once, not at the next frame
  uint64_t lastPresentMs_ = 0;

  int buttonsDown_ = 0;  // bit n: button n went down and has not come up
  int lastPageX_ = -1;   // the page point last handed to the kit
  int lastPageY_ = -1;
  bool dropText_ = false;
  bool inputArrived_ = false;  // a key or a button, in the current wait
  bool eventArrived_ = false;  // any event, in the current wait
  bool closePending_ = false;  // a close request the current wait has not answered

  desktop::Bell bell_;
  DesktopCounters counters_;
};

}  // namespace

std::unique_ptr<DesktopHost> makeDesktopHost() { return std::make_unique<SdlHost>(); }

}  // namespace kit
