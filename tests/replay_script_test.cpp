// Parsing of replay scripts: what each line becomes and which lines are bad.
#include <gtest/gtest.h>

#include "tools/replay/script.h"

namespace {

using replay::Command;
using replay::Op;
using replay::parseScript;

// Script text goes through parseScript alone, with no program run, and the tests check the
// commands and error messages that come back. One table pairs good lines with the first command
// they become, another lists lines that must each give one error. Line numbers count from 1 and
// are checked on both commands and errors, since the harness's messages refer to them.
struct GoodLine {
  const char* line;
  size_t commands;  // how many commands the line becomes
  Op op;            // of the first
  // Fields a command does not use keep their defaults: zeros, and button 1 even for keys. Button 2
  // is the right one.
  int ascii, extended, x, y, button;
};

TEST(ReplayScript, LinesBecomeCommands) {
  // A # after a key name starts a comment, but in type it is text: "a #b " gives five keys, the
  // last a space. Only one space separates type from its text, so "type  x" types a space and then
  // x.
  const GoodLine cases[] = {
      {"key a", 1, Op::Key, 'a', 0, 0, 0, 1},
      {"key A", 1, Op::Key, 'A', 0, 0, 0, 1},
      {"key #", 1, Op::Key, '#', 0, 0, 0, 1},
      {"key . 3", 3, Op::Key, '.', 0, 0, 0, 1},
      {"key Enter", 1, Op::Key, 13, 0, 0, 0, 1},
      {"key esc", 1, Op::Key, 27, 0, 0, 0, 1},
      {"key Backspace", 1, Op::Key, 8, 0, 0, 0, 1},
      {"key Space", 1, Op::Key, 32, 0, 0, 0, 1},
      {"key PgDn", 1, Op::Key, 0, 81, 0, 0, 1},
      {"key Del", 1, Op::Key, 0, 83, 0, 0, 1},
      {"key F1", 1, Op::Key, 0, 59, 0, 0, 1},
      {"key F10", 1, Op::Key, 0, 68, 0, 0, 1},
      {"key Kp7", 1, Op::Keypad, 0, 0, 0, 0, 1},
      {"  key Up   # trailing comment", 1, Op::Key, 0, 72, 0, 0, 1},
      {"type a #b ", 5, Op::Key, 'a', 0, 0, 0, 1},
      {"type  x", 2, Op::Key, ' ', 0, 0, 0, 1},
      {"click 639 349 right", 1, Op::Click, 0, 0, 639, 349, 2},
      {"press 0 0", 1, Op::Press, 0, 0, 0, 0, 1},
      {"release right", 1, Op::Release, 0, 0, 0, 0, 2},
      {"move 10 20\r", 1, Op::Move, 0, 0, 10, 20, 1},
      {"expect-pixel 3 4 15", 1, Op::ExpectPixel, 0, 0, 3, 4, 1},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.line);
    replay::Script script = parseScript(c.line);
    // The message is evaluated only on failure, so errors[0] is not touched when the list is
    // empty.
    ASSERT_TRUE(script.errors.empty()) << script.errors[0];
    ASSERT_EQ(script.commands.size(), c.commands);
    const Command& first = script.commands[0];
    EXPECT_EQ(first.op, c.op);
    EXPECT_EQ(first.ascii, c.ascii);
    EXPECT_EQ(first.extended, c.extended);
    EXPECT_EQ(first.x, c.x);
    EXPECT_EQ(first.y, c.y);
    EXPECT_EQ(first.button, c.button);
    EXPECT_EQ(first.line, 1);
  }
}

TEST(ReplayScript, TypeKeepsTheRestOfTheLine) {
  replay::Script script = parseScript("type Hi, #1 ");
  std::string typed;
  for (const Command& c : script.commands) typed += static_cast<char>(c.ascii);
  // The #, the inner space and the trailing space all survive.
  EXPECT_EQ(typed, "Hi, #1 ");
}

TEST(ReplayScript, WaitSnapAndKeypadArguments) {
  replay::Script script =
      parseScript("wait 0\nwait 250\nsnap out/a.png\nsnap b.png hidden\nkey kp0\n");
  ASSERT_TRUE(script.errors.empty());
  ASSERT_EQ(script.commands.size(), 5u);
  EXPECT_EQ(script.commands[1].ms, 250);
  EXPECT_EQ(script.commands[2].file, "out/a.png");
  EXPECT_FALSE(script.commands[2].hidden);
  EXPECT_TRUE(script.commands[3].hidden);
  // The keypad digit is stored as a character and ascii and extended stay 0, because its meaning
  // depends on Num Lock when the program runs.
  EXPECT_EQ(script.commands[4].keypad, '0');
}

TEST(ReplayScript, CommentsBlankLinesAndLineNumbers) {
  replay::Script script = parseScript("# a comment\n\n   \n\t# another\r\nkey a\r\n\nkey b");
  ASSERT_TRUE(script.errors.empty());
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].line, 5);
  EXPECT_EQ(script.commands[1].line, 7);
}

TEST(ReplayScript, BadLinesAreNamed) {
  // Several entries sit one past a limit: x 640, y 350, colour 16, a repeat count of 0. "Key a"
  // fails because command words are case-sensitive, though key names are not.
  const char* bad[] = {
      "clack",
      "key",
      "key Foo",
      "key F11",
      "key Kp",
      "key a 0",
      "key a x",
      "key a 2 3",
      "key \x81",
      "type",
      "type ",
      "type caf\xc3\xa9",
      "click 1",
      "click 640 0",
      "click 0 350",
      "click -1 0",
      "click 1 2 middle",
      "press 1 2 3 4",
      "release left",
      "move 1",
      "wait",
      "wait -1",
      "wait 1.5",
      "wait 99999999999999999999",
      "snap",
      "snap a.png b",
      "expect-pixel 1 2",
      "expect-pixel 1 2 16",
      "expect-pixel 1 2 x",
      "Key a",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    replay::Script script = parseScript(std::string("key a\n") + line + "\n");
    ASSERT_EQ(script.errors.size(), 1u);
    // rfind from position 0 is a starts-with test; the wording after the prefix is left open.
    EXPECT_EQ(script.errors[0].rfind("replay: line 2: ", 0), 0u) << script.errors[0];
  }
}

TEST(ReplayScript, EveryBadLineIsReported) {
  replay::Script script = parseScript("key a\nfoo\nkey b\nwait x\n");
  ASSERT_EQ(script.errors.size(), 2u);
  EXPECT_EQ(script.errors[0], "replay: line 2: unknown command 'foo'");
  EXPECT_EQ(script.errors[1].rfind("replay: line 4: wait:", 0), 0u);
}

}  // namespace
