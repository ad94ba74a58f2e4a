// The desktop window's arithmetic and key translation, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/host.h"
#include "kit/kit.h"
#include "kit/sdl/keys.h"
#include "kit/sdl/view.h"

namespace kit::desktop {
namespace {

TEST(DesktopView, LayoutKeepsFourByThreeAndPicksWholePrescaleFactors) {
  struct Case {
    int outW, outH, maxTexture;
    int x, y, w, h, sx, sy;
  };
  const Case cases[] = {
      {1280, 960, 0, 0, 0, 1280, 960, 2, 3},    // the default window
      {1600, 900, 0, 200, 0, 1200, 900, 2, 3},  // wide: bars left and right
      {800, 1000, 0, 0, 200, 800, 600, 2, 2},   // tall: bars above and below
      {640, 480, 0, 0, 0, 640, 480, 1, 2},
      {3840, 2160, 0, 480, 0, 2880, 2160, 5, 7},     // full screen on a large monitor
      {3840, 2160, 2048, 480, 0, 2880, 2160, 3, 5},  // capped by the texture size
      {16000, 12000, 0, 0, 0, 16000, 12000, 8, 8},   // capped by the prescale limit
      {100, 100, 0, 0, 12, 100, 75, 1, 1},           // smaller than the page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    const ViewLayout l = layoutView(c.outW, c.outH, c.maxTexture);
    EXPECT_EQ(l.x, c.x);
    EXPECT_EQ(l.y, c.y);
    EXPECT_EQ(l.width, c.w);
    EXPECT_EQ(l.height, c.h);
    EXPECT_EQ(l.scaleX, c.sx);
    EXPECT_EQ(l.scaleY, c.sy);
  }
  const ViewLayout empty = layoutView(0, 0, 0);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.scaleX, 1);
}

TEST(DesktopView, WindowPointsMapBackToThePageThroughTheBars) {
  struct Case {
    int outW, outH, ox, oy, px, py;
  };
  const Case cases[] = {
      {1280, 960, 0, 0, 0, 0},
      {1280, 960, 1279, 959, 639, 349},
      {1280, 960, 640, 480, 320, 175},
      {1280, 960, 1, 2, 0, 0},
      {1280, 960, 2, 3, 1, 1},        // a page pixel is 2 x 2.74 output pixels
      {1600, 900, 100, 450, 0, 175},  // left bar: the page's left edge
      {1600, 900, 1500, 450, 639, 175},
      {1600, 900, 201, 0, 0, 0},  // just inside: still column 0
      {1600, 900, 202, 0, 1, 0},
      {1280, 960, -50, -9000, 0, 0},  // far outside, negative
      {1280, 960, 99999, 99999, 639, 349},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ox) + "," + std::to_string(c.oy) + " in " +
                 std::to_string(c.outW) + "x" + std::to_string(c.outH));
    int px = -1;
    int py = -1;
    outputToPage(layoutView(c.outW, c.outH, 0), c.ox, c.oy, &px, &py);
    EXPECT_EQ(px, c.px);
    EXPECT_EQ(py, c.py);
  }
}

TEST(DesktopView, DefaultWindowFitsTheDesktopAtFourByThree) {
  struct Case {
    int usableW, usableH, w, h;
  };
  const Case cases[] = {
      {0, 0, 1280, 960},      {1920, 1080, 1280, 960}, {1366, 738, 984, 738},
      {1024, 768, 1024, 768}, {800, 1000, 800, 600},
  };
  for (const Case& c : cases) {
    int w = 0;
    int h = 0;
    defaultWindowSize(c.usableW, c.usableH, &w, &h);
    EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
  }
}

TEST(DesktopView, PixelsTakeTheEgaPaletteAndKeepTheRowPitch) {
  std::vector<uint8_t> page(static_cast<size_t>(kPageWidth) * kPageHeight);
  for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>((i * 7 + i / 640) % 256);
  for (int i = 0; i < 16; ++i) page[i] = static_cast<uint8_t>(0xF0 | i);
  const size_t pitch = kPageWidth + 3;  // rows of a locked texture may be wider
  const uint32_t untouched = 0x12345678;
  using Convert = void (*)(const uint8_t*, uint32_t*, size_t);
  const Convert converters[] = {indicesToArgb, indicesToArgbPortable};
  for (Convert convert : converters) {
    std::vector<uint32_t> out(pitch * kPageHeight, untouched);
    convert(page.data(), out.data(), pitch);
    // Every pixel its colour, only the low 4 bits of an index counting; the
    // padding at the end of each row left alone.
    size_t wrong = 0;
    for (int y = 0; y < kPageHeight; ++y) {
      for (int x = 0; x < kPageWidth; ++x) {
        const uint8_t index = page[static_cast<size_t>(y) * kPageWidth + x];
        if (out[y * pitch + x] != (0xFF000000u | kEgaPalette[index & 15])) ++wrong;
      }
      for (size_t x = kPageWidth; x < pitch; ++x) {
        if (out[y * pitch + x] != untouched) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0u) << (convert == indicesToArgb ? "indicesToArgb" : "portable");
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[6], 0xFFAA5500u);  // brown, not dark yellow
    EXPECT_EQ(out[9], 0xFF5555FFu);
    EXPECT_EQ(out[15], 0xFFFFFFFFu);
  }
}

TEST(DesktopKeys, KeysWithoutTextBecomeBiosPairs) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    uint16_t mod;
    KeyAction::Kind kind;
    int ascii, extended;
    char keypad;
  };
  const auto key = KeyAction::kKey;
  const auto none = KeyAction::kNone;
  const auto pad = KeyAction::kKeypad;
  const Case cases[] = {
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, key, 13, 0, 0},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, key, 13, 0, 0},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, key, 27, 0, 0},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, key, 8, 0, 0},
      {SDL_SCANCODE_TAB, SDLK_TAB, 0, key, 9, 0, 0},
      {SDL_SCANCODE_UP, SDLK_UP, 0, key, 0, 72, 0},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_SHIFT, key, 0, 80, 0},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, key, 0, 75, 0},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, key, 0, 77, 0},
      {SDL_SCANCODE_HOME, SDLK_HOME, 0, key, 0, 71, 0},
      {SDL_SCANCODE_END, SDLK_END, 0, key, 0, 79, 0},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, key, 0, 73, 0},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, key, 0, 81, 0},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, 0, key, 0, 82, 0},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, key, 0, 83, 0},
      {SDL_SCANCODE_F1, SDLK_F1, 0, key, 0, 59, 0},
      {SDL_SCANCODE_F10, SDLK_F10, 0, key, 0, 68, 0},
      {SDL_SCANCODE_F11, SDLK_F11, 0, none, 0, 0, 0},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, key, 1, 0, 0},
      {SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, key, 26, 0, 0},
      // Printable keys come through text input, with Shift and Caps Lock.
      {SDL_SCANCODE_A, SDLK_a, 0, none, 0, 0, 0},
      {SDL_SCANCODE_A, SDLK_a, KMOD_SHIFT, none, 0, 0, 0},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, none, 0, 0, 0},
      {SDL_SCANCODE_5, SDLK_5, 0, none, 0, 0, 0},
      // The keypad by position, whatever the keycode says.
      {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, pad, 0, 0, '5'},
      {SDL_SCANCODE_KP_7, SDLK_HOME, 0, pad, 0, 0, '7'},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, pad, 0, 0, '.'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    const KeyAction a = translateKeyDown(c.scancode, c.sym, c.mod);
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_EQ(a.ascii, c.ascii);
    EXPECT_EQ(a.extended, c.extended);
    EXPECT_EQ(a.keypad, c.keypad);
  }
  EXPECT_EQ(translateKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT).kind,
            KeyAction::kToggleFullscreen);
  EXPECT_EQ(translateKeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT).kind,
            KeyAction::kToggleFullscreen);
}

TEST(DesktopKeys, TypedTextGoesToCodePage437) {
  struct Case {
    std::string utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"aZ5 .#~", "aZ5 .#~"},
      {"\xC3\xA9\xC3\xBC", "\x82\x81"},          // é ü
      {"\xE2\x96\x91\xE2\x96\x88", "\xB0\xDB"},  // light shade, full block
      {"\xC2\xA0\xC3\x9F", "\xFF\xE1"},          // no-break space, sharp s
      {"a\xE2\x82\xAC"
       "b",
       "ab"},                    // the euro sign has no place
      {"\xF0\x9F\x98\x80", ""},  // nor an emoji
      {"\x07\x7F", ""},          // nor control characters
      {"x\xE9y", "xy"},          // a stray Latin-1 byte
      {"\xC1\x81", ""},          // an overlong 'A'
      {"ok\xC3", "ok"},          // cut short
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437FromUtf8(c.utf8), c.cp437) << c.utf8;
  }
}

}  // namespace
}  // namespace kit::desktop
