/*
 * Turns SDL key presses and UTF-8 text input into the byte codes the kit takes. A press goes
 * through translateKeyDown, which tests the physical keypad position first, then the layout's key
 * symbol, and answers kNone for what the text event is to bring. That text goes through
 * cp437FromUtf8, which decodes each character and looks it up with cp437FromCodePoint. Nothing
 * here keeps state between calls; the host suppresses text that repeats a key already handed over.
 */
#include "kit/sdl/keys.h"

#include "kit/host.h"

namespace kit::desktop {

namespace {

KeyAction key(uint8_t ascii, uint8_t extended) {
  KeyAction action;
  action.kind = KeyAction::kKey;
  action.ascii = ascii;
  action.extended = extended;
  return action;
}

// An ascii of 0 marks a key without a character; the scan code alone tells which it is.
KeyAction extendedKey(uint8_t scan) { return key(0, scan); }

KeyAction keypad(char c) {
  KeyAction action;
  action.kind = KeyAction::kKeypad;
  action.keypad = c;
  return action;
}

}  // namespace

KeyAction translateKeyDown(SDL_Scancode scancode, SDL_Keycode sym, uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;

  // The keypad by position, whatever Num Lock the desktop has: the kit keeps
  // its own Num Lock, as the program sets it.
  switch (scancode) {
    case SDL_SCANCODE_KP_0:
      return keypad('0');
    case SDL_SCANCODE_KP_1:
      return keypad('1');
    case SDL_SCANCODE_KP_2:
      return keypad('2');
    case SDL_SCANCODE_KP_3:
      return keypad('3');
    case SDL_SCANCODE_KP_4:
      return keypad('4');
    case SDL_SCANCODE_KP_5:
      return keypad('5');
    case SDL_SCANCODE_KP_6:
      return keypad('6');
    case SDL_SCANCODE_KP_7:
      return keypad('7');
    case SDL_SCANCODE_KP_8:
      return keypad('8');
    case SDL_SCANCODE_KP_9:
      return keypad('9');
    case SDL_SCANCODE_KP_PERIOD:
      return keypad('.');
    case SDL_SCANCODE_KP_ENTER:
      if (alt) return KeyAction{KeyAction::kToggleFullscreen};
      return key(13, 0);
    default:
      break;
  }

  // Shift, Ctrl and Alt do not alter these codes, save Alt on Return: Shift+Tab still gives 9.
  switch (sym) {
    case SDLK_RETURN:
      if (alt) return KeyAction{KeyAction::kToggleFullscreen};
      return key(13, 0);
    case SDLK_ESCAPE:
      return key(27, 0);
    case SDLK_BACKSPACE:
      return key(8, 0);
    case SDLK_TAB:
      return key(9, 0);
    case SDLK_UP:
      return extendedKey(72);
    case SDLK_DOWN:
      return extendedKey(80);
    case SDLK_LEFT:
      return extendedKey(75);
    case SDLK_RIGHT:
      return extendedKey(77);
    case SDLK_HOME:
      return extendedKey(71);
    case SDLK_END:
      return extendedKey(79);
    case SDLK_PAGEUP:
      return extendedKey(73);
    case SDLK_PAGEDOWN:
      return extendedKey(81);
    case SDLK_INSERT:
      return extendedKey(82);
    case SDLK_DELETE:
      return extendedKey(83);
    default:
      break;
  }
  // F1 gives 59 and F10 gives 68; F11 and F12 fall through to kNone.
  if (sym >= SDLK_F1 && sym <= SDLK_F10)
    return extendedKey(static_cast<uint8_t>(59 + sym - SDLK_F1));
  // Ctrl+letter gives the control character, as the BIOS does; the text
  // input event brings nothing for it.
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) {
    // Ctrl+C gives 3. With Alt held as well the result is kNone, so the host still accepts any
    // text the press brings.
    return key(static_cast<uint8_t>(sym - SDLK_a + 1), 0);
  }
  return KeyAction{};
}

int cp437FromCodePoint(uint32_t cp) {
  if (cp >= 32 && cp <= 126) return static_cast<int>(cp);
  // The table holds the upper half only, so index i stands for byte 128 + i: é (U+00E9), at index
  // 2, gives 130.
  for (int i = 0; i < 128; ++i) {
    if (kCp437HighHalf[i] == cp) return 128 + i;
  }
  return -1;
}

std::string cp437FromUtf8(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
      length = 1;
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07;
    } else {
      ++i;  // a stray continuation byte or an invalid lead
      continue;
    }
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      if (i + k >= text.size()) {  // cut short
        valid = false;
        break;
      }
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 41 = 233, which is
      // é.
      cp = (cp << 6) | (next & 0x3F);
    }
    constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || cp < kSmallest[length]) {  // overlong forms are malformed too
      // Skip the lead alone, not its claimed length, so that a good character right after a broken
      // sequence survives: E2 41 still yields A.
      ++i;
      continue;
    }
    i += length;
    const int c = cp437FromCodePoint(cp);
    // Bytes from 128 up turn negative where char is signed; cast to uint8_t before using them as
    // codes, as textInput does.
    if (c >= 0) out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace kit::desktop
