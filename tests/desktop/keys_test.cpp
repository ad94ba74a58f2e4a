// The desktop window's keys and typed text turned into what the kit takes.
#include "kit/sdl/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace kit::desktop {
namespace {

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
