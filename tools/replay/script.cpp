/*
 * Turns the text of a replay script into one flat list of commands, with the messages for bad
 * lines collected beside it. parseScript cuts the text into lines and gives each to its own
 * LineParser, which picks a parse method by the first word. That method checks its arguments and
 * then appends its commands, so a bad line adds a message and no command. Parsing goes on after a
 * bad line, so one pass reports them all; runScript starts nothing while there are messages.
 */
#include "tools/replay/script.h"

#include <strings.h>

#include <charconv>
#include <cstring>

#include "kit/kit.h"

namespace replay {

namespace {

// Each row of the table gives either an ASCII code or an extended code and leaves the other 0.
struct NamedKey {
  const char* name;
  uint8_t ascii;
  uint8_t extended;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", kit::kEnter, 0},
    {"Esc", kit::kEsc, 0},
    {"Backspace", kit::kBackspace, 0},
    {"Tab", 9, 0},
    {"Space", kit::kSpace, 0},
    {"Up", 0, kit::kUp},
    {"Down", 0, kit::kDown},
    {"Left", 0, kit::kLeft},
    {"Right", 0, kit::kRight},
    {"Home", 0, kit::kHome},
    {"End", 0, kit::kEnd},
    {"PgUp", 0, kit::kPgUp},
    {"PgDn", 0, kit::kPgDn},
    {"Ins", 0, 82},
    {"Del", 0, 83},
    {"F1", 0, 59},
    {"F2", 0, 60},
    {"F3", 0, 61},
    {"F4", 0, 62},
    {"F5", 0, 63},
    {"F6", 0, 64},
    {"F7", 0, 65},
    {"F8", 0, 66},
    {"F9", 0, 67},
    {"F10", 0, 68},
};

constexpr int64_t kMaxWaitMs = 1000000000;  // about eleven days of program time
// Every repetition becomes a Command of its own, so this bounds what one `key` line can add to the
// list.
constexpr int kMaxKeyCount = 1000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Runs of blanks and blanks at either end give no empty words, so a caller may read the first
// character of any word.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A whole word as a decimal integer within lo..hi.
bool parseInt(const std::string& word, int64_t lo, int64_t hi, int64_t* value) {
  int64_t v = 0;
  const char* end = word.data() + word.size();
  // from_chars takes no leading blank or plus sign and reports overflow through `ec`; the test of
  // `ptr` refuses "5x". *value is written on success alone.
  auto [ptr, ec] = std::from_chars(word.data(), end, v);
  if (ec != std::errc() || ptr != end || v < lo || v > hi) return false;
  *value = v;
  return true;
}

// Parses one line and is then done with. It keeps a reference to the text, so the string must
// outlive the parser.
class LineParser {
 public:
  LineParser(int line, const std::string& text, Script* script)
      : line_(line), text_(text), script_(script) {}

  void parse() {
    size_t start = 0;
    while (start < text_.size() && isBlank(text_[start])) ++start;
    if (start == text_.size() || text_[start] == '#') return;
    // The line has a character that is neither blank nor the start of a comment, so there is at
    // least one word and words_[0] begins at `start`.
    words_ = splitWords(text_);
    const std::string& name = words_[0];
    // Goes before the cutting of comments, because '#' is ordinary text here, and works on the raw
    // line, because the words have lost their spacing.
    if (name == "type") return parseType(start + name.size());
    // A trailing comment; `key #` names the key '#'.
    size_t first = name == "key" ? 2 : 1;
    for (size_t i = first; i < words_.size(); ++i) {
      // A '#' inside a word does not start a comment: `snap a#b.png` keeps its file name, while
      // `key # 3 # note` is cut to `key # 3`.
      if (words_[i][0] == '#') {
        // `i` is at least 1, so words_[0] stays and `name` still refers to it.
        words_.resize(i);
        break;
      }
    }
    if (name == "key") return parseKey();
    if (name == "click") return parseButtonAt(Op::Click);
    if (name == "press") return parseButtonAt(Op::Press);
    if (name == "release") return parseRelease();
    if (name == "move") return parseMove();
    if (name == "wait") return parseWait();
    if (name == "snap") return parseSnap();
    if (name == "expect-pixel") return parseExpectPixel();
    fail("unknown command '" + name + "'");
  }

 private:
  void fail(const std::string& message) {
    script_->errors.push_back("replay: line " + std::to_string(line_) + ": " + message);
  }

  Command make(Op op) const {
    Command c;
    c.line = line_;
    c.op = op;
    c.source = text_;
    return c;
  }

  // Counts the words after the command's name, comment already cut off. The callers index words_
  // without further tests once this has passed.
  bool argCount(size_t lo, size_t hi, const char* usage) {
    size_t n = words_.size() - 1;
    if (n >= lo && n <= hi) return true;
    fail(std::string("usage: ") + usage);
    return false;
  }

  // The replay driver uses x and y to index the page's pixels without testing them again, so the
  // range must be enforced here. The limits in the messages are written out and do not follow the
  // kit's constants.
  bool point(size_t at, Command* c) {
    int64_t x = 0, y = 0;
    if (!parseInt(words_[at], 0, kit::kPageWidth - 1, &x)) {
      fail("x must be 0 to 639, not '" + words_[at] + "'");
      return false;
    }
    if (!parseInt(words_[at + 1], 0, kit::kPageHeight - 1, &y)) {
      fail("y must be 0 to 349, not '" + words_[at + 1] + "'");
      return false;
    }
    c->x = static_cast<int>(x);
    c->y = static_cast<int>(y);
    return true;
  }

  // The word is optional: when it is absent the command keeps the button it was made with.
  bool button(size_t at, Command* c) {
    if (at >= words_.size()) return true;
    if (words_[at] != "right") {
      fail("expected 'right' or nothing, not '" + words_[at] + "'");
      return false;
    }
    c->button = 2;
    return true;
  }

  void parseKey() {
    if (!argCount(1, 2, "key NAME [COUNT]")) return;
    Command c = make(Op::Key);
    // May also change the command from Op::Key to Op::Keypad, for names such as Kp5.
    if (!keyFromName(words_[1], &c)) return fail("unknown key '" + words_[1] + "'");
    int64_t count = 1;
    if (words_.size() == 3 && !parseInt(words_[2], 1, kMaxKeyCount, &count)) {
      return fail("count must be 1 to " + std::to_string(kMaxKeyCount) + ", not '" + words_[2] +
                  "'");
    }
    // Separate commands, so the driver can wait for the program to take one key before it puts in
    // the next.
    for (int64_t i = 0; i < count; ++i) script_->commands.push_back(c);
  }

  void parseType(size_t afterName) {
    // The text is the rest of the line after one separating blank, kept as
    // it is: inner and trailing spaces and '#' included.
    if (afterName >= text_.size() || !isBlank(text_[afterName]) || afterName + 1 >= text_.size()) {
      return fail("usage: type TEXT");
    }
    // Just one blank is dropped: with two blanks before "hi" the program receives a space, h and
    // i.
    std::string typed = text_.substr(afterName + 1);
    // The whole text is checked before a command is added, so a bad character near the end does
    // not leave half the line in the list. Tabs are refused too.
    for (unsigned char ch : typed) {
      if (ch < 32 || ch > 126) {
        return fail("type: character " + std::to_string(ch) + " is not on the keyboard");
      }
    }
    for (unsigned char ch : typed) {
      Command c = make(Op::Key);
      c.ascii = ch;
      script_->commands.push_back(c);
    }
  }

  void parseButtonAt(Op op) {
    if (!argCount(2, 3, op == Op::Click ? "click X Y [right]" : "press X Y [right]")) return;
    Command c = make(op);
    // Stops at the first bad argument, so the line gets one message and no command.
    if (point(1, &c) && button(3, &c)) script_->commands.push_back(c);
  }

  void parseRelease() {
    if (!argCount(0, 1, "release [right]")) return;
    Command c = make(Op::Release);
    if (button(1, &c)) script_->commands.push_back(c);
  }

  void parseMove() {
    if (!argCount(2, 2, "move X Y")) return;
    Command c = make(Op::Move);
    if (point(1, &c)) script_->commands.push_back(c);
  }

  void parseWait() {
    if (!argCount(1, 1, "wait MS")) return;
    Command c = make(Op::Wait);
    // 0 is allowed: its deadline has already come when the driver looks, so the next command is
    // not held back.
    if (!parseInt(words_[1], 0, kMaxWaitMs, &c.ms)) {
      return fail("wait: milliseconds must be 0 to " + std::to_string(kMaxWaitMs) + ", not '" +
                  words_[1] + "'");
    }
    script_->commands.push_back(c);
  }

  void parseSnap() {
    if (!argCount(1, 2, "snap FILE [hidden]")) return;
    Command c = make(Op::Snap);
    // A name cannot contain blanks, since the line was split at them. The driver resolves a
    // relative one against its base directory.
    c.file = words_[1];
    if (words_.size() == 3) {
      if (words_[2] != "hidden")
        return fail("expected 'hidden' or nothing, not '" + words_[2] + "'");
      c.hidden = true;
    }
    script_->commands.push_back(c);
  }

  void parseExpectPixel() {
    if (!argCount(3, 3, "expect-pixel X Y C")) return;
    Command c = make(Op::ExpectPixel);
    if (!point(1, &c)) return;
    int64_t colour = 0;
    if (!parseInt(words_[3], 0, 15, &colour)) {
      return fail("colour must be 0 to 15, not '" + words_[3] + "'");
    }
    c.colour = static_cast<int>(colour);
    script_->commands.push_back(c);
  }

  int line_;
  const std::string& text_;
  Script* script_;
  std::vector<std::string> words_;
};

}  // namespace

bool keyFromName(const std::string& name, Command* command) {
  // Clears what an earlier use may have left, so a match sets just its own codes. An unknown name
  // leaves the command cleared as well.
  command->op = Op::Key;
  command->ascii = 0;
  command->extended = 0;
  command->keypad = 0;
  if (name.size() == 1) {
    unsigned char ch = static_cast<unsigned char>(name[0]);
    // A single character stands for itself, so `a` and `A` are different keys, whereas the longer
    // names below ignore case. The space is refused here and has the name Space.
    if (ch <= 32 || ch > 126) return false;
    command->ascii = ch;
    return true;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (strcasecmp(name.c_str(), key.name) == 0) {
      command->ascii = key.ascii;
      command->extended = key.extended;
      return true;
    }
  }
  if (name.size() == 3 && strncasecmp(name.c_str(), "Kp", 2) == 0 && name[2] >= '0' &&
      name[2] <= '9') {
    command->op = Op::Keypad;
    // Holds the digit as a character: Kp7 gives '7', not 7.
    command->keypad = name[2];
    return true;
  }
  return false;
}

Script parseScript(const std::string& text) {
  Script script;
  int line = 0;
  size_t pos = 0;
  // A newline at the very end starts no further line, but blank lines in between are counted, so
  // the numbers in messages match an editor's.
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string lineText = text.substr(pos, end - pos);
    // Files with CR LF endings: '\r' is not a blank here, so it would stick to the last word, and
    // `type` would refuse it.
    if (!lineText.empty() && lineText.back() == '\r') lineText.pop_back();
    ++line;
    LineParser(line, lineText, &script).parse();
    // Without a final newline this goes one past the end of the text, which ends the loop.
    pos = end + 1;
  }
  return script;
}

}  // namespace replay
