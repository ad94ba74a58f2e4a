// Replay scripts: one command a line, parsed whole before anything runs.
//
//   key NAME [COUNT]     type TEXT           wait MS
//   click X Y [right]    press X Y [right]   release [right]   move X Y
//   snap FILE [hidden]   expect-pixel X Y C
//
// `#` as the first non-blank character makes a comment line; after the
// arguments of any command but `type` (and after the NAME of `key`, which
// may itself be `#`), a word starting with `#` begins a trailing comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace replay {

enum class Op {
  Key,          // one key into the buffer: ascii, extended
  Keypad,       // one keypad key, as Num Lock gives it: keypad
  Click,        // move to (x, y), button down and up there
  Press,        // move to (x, y), button down
  Release,      // button up where the mouse is
  Move,         // mouse to (x, y)
  Wait,         // ms of the program's time pass
  Snap,         // the visual or hidden page into a PNG
  ExpectPixel,  // the visual page's pixel at (x, y) must be colour
};

// One step of a script. `key NAME COUNT` and `type TEXT` become one Key
// command per key, all with the line they came from.
struct Command {
  int line = 0;
  Op op = Op::Key;
  uint8_t ascii = 0;
  uint8_t extended = 0;
  char keypad = 0;  // '0'..'9'
  int x = 0;
  int y = 0;
  int button = 1;  // 1 left, 2 right
  int64_t ms = 0;
  std::string file;
  bool hidden = false;
  int colour = 0;
  std::string source;  // the line as written, for messages
};

struct Script {
  std::vector<Command> commands;
  // "replay: line N: ..." for every bad line; the script runs only when empty.
  std::vector<std::string> errors;
};

Script parseScript(const std::string& text);

// The key a `key` NAME stands for: a printable character as typed, or one of
// Enter Esc Backspace Tab Space Up Down Left Right Home End PgUp PgDn Ins Del
// F1..F10 Kp0..Kp9 (these names in any letter case). False when unknown.
bool keyFromName(const std::string& name, Command* command);

}  // namespace replay
