#include "kit/sdl/keys.h"

namespace kit::desktop {

namespace {

// Unicode code points of code page 437's characters 128..255.
constexpr uint16_t kHighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

KeyAction key(uint8_t ascii, uint8_t extended) {
  KeyAction action;
  action.kind = KeyAction::kKey;
  action.ascii = ascii;
  action.extended = extended;
  return action;
}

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
  if (sym >= SDLK_F1 && sym <= SDLK_F10)
    return extendedKey(static_cast<uint8_t>(59 + sym - SDLK_F1));
  // Ctrl+letter gives the control character, as the BIOS does; the text
  // input event brings nothing for it.
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) {
    return key(static_cast<uint8_t>(sym - SDLK_a + 1), 0);
  }
  return KeyAction{};
}

int cp437FromCodePoint(uint32_t cp) {
  if (cp >= 32 && cp <= 126) return static_cast<int>(cp);
  for (int i = 0; i < 128; ++i) {
    if (kHighHalf[i] == cp) return 128 + i;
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
      cp = (cp << 6) | (next & 0x3F);
    }
    constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || cp < kSmallest[length]) {  // overlong forms are malformed too
      ++i;
      continue;
    }
    i += length;
    const int c = cp437FromCodePoint(cp);
    if (c >= 0) out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace kit::desktop
