// Keyboard events of the desktop window turned into what the kit takes: BIOS
// (ascii, extended) pairs, keypad keys, and the window's own Alt+Enter.
// Internal to the desktop host (and its tests); it needs SDL's key codes.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kit::desktop {

struct KeyAction {
  enum Kind {
    kNone,              // not ours: printable keys come as text input
    kKey,               // hand (ascii, extended) to kit::hostKey
    kKeypad,            // hand `keypad` ('0'..'9', '.') to kit::hostKeypad
    kToggleFullscreen,  // Alt+Enter
  };
  Kind kind = kNone;
  uint8_t ascii = 0;
  uint8_t extended = 0;
  char keypad = 0;
};

// A key press. Printable characters (Space included) are left to the text
// input event, which carries Shift, Caps Lock and the keyboard layout; this
// gives the keys that have no text, Ctrl+letter, and the keypad's digits
// and point (which the kit turns into digits or cursor codes by Num Lock).
KeyAction translateKeyDown(SDL_Scancode scancode, SDL_Keycode sym, uint16_t modifiers);

// The code page 437 character of Unicode code point `cp`, or -1 where that
// code page has none. Only printable characters map: 32..126 and 128..255.
int cp437FromCodePoint(uint32_t cp);

// The characters of UTF-8 `text` in code page 437, in order; characters that
// code page lacks and malformed bytes are dropped.
std::string cp437FromUtf8(std::string_view text);

}  // namespace kit::desktop
