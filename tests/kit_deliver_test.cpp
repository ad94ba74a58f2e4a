// The rule by which delivered files come into a user's folder: what is
// copied for each kind of file and state of the user's copy, and that a copy
// carries the delivered file's time and leaves no temporary file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/deliver.h"

namespace {

namespace fs = std::filesystem;
using kit::deliver::Rule;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const fs::path& path, const std::string& text, int ageSeconds) {
  // The temporary stream closes at the end of this statement. The time has to be set after that,
  // since a later flush would stamp the file with the present time again.
  std::ofstream(path, std::ios::binary) << text;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
}

// Pins the edges of the name matching: case is ignored for palvrd.ini, a bare ".txt" does not
// count as a text file, and "palvrd.ini.bak" is not taken for the settings file.
TEST(Deliver, RuleByName) {
  const struct {
    const char* name;
    Rule rule;
  } cases[] = {
      {"palvrd.ini", Rule::kNever},      {"PALVRD.INI", Rule::kNever},
      {"Palvrd.Ini", Rule::kNever},      {"PALVRD.TXT", Rule::kWhenMissing},
      {"notes.txt", Rule::kWhenMissing}, {"hands.dct", Rule::kWhenNewer},
      {"palvrd.doc", Rule::kWhenNewer},  {"order.frm", Rule::kWhenNewer},
      {".txt", Rule::kWhenNewer},        {"palvrd.ini.bak", Rule::kWhenNewer},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::deliver::ruleFor(c.name), c.rule) << c.name;
}

// The user's copy before, by age against the delivered file (aged 100 s),
// and whether it is replaced.
TEST(Deliver, WhatIsCopied) {
  // Older and newer are relative to the delivered file's 100 seconds: the older copies are aged
  // 200 and the newer one 10. kOlderSame has the delivered text, so it shows that age alone does
  // not cause a copy.
  enum Copy { kMissing, kOlderSame, kOlderOther, kNewerOther };
  const struct {
    const char* name;
    Copy before;
    bool replaced;
  } cases[] = {
      {"hands.dct", kMissing, true},      {"hands.dct", kOlderOther, true},
      {"hands.dct", kOlderSame, false},   {"hands.dct", kNewerOther, false},
      {"PALVRD.TXT", kMissing, true},     {"PALVRD.TXT", kOlderOther, false},
      {"PALVRD.TXT", kNewerOther, false}, {"palvrd.ini", kMissing, false},
      {"palvrd.ini", kOlderOther, false},
  };
  const fs::path root = fs::path(testing::TempDir()) / "fp-deliver";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " case " + std::to_string(c.before));
    // Each case starts from empty folders, so the counts below cannot include files from the case
    // before.
    fs::remove_all(root);
    fs::create_directories(root / "from");
    fs::create_directories(root / "to");
    write(root / "from" / c.name, "delivered", 100);
    if (c.before == kOlderSame) write(root / "to" / c.name, "delivered", 200);
    if (c.before == kOlderOther) write(root / "to" / c.name, "the user's", 200);
    if (c.before == kNewerOther) write(root / "to" / c.name, "the user's", 10);
    // A missing file has no time to read, and last_write_time would throw, hence the default
    // value.
    const auto beforeTime =
        c.before == kMissing ? fs::file_time_type{} : fs::last_write_time(root / "to" / c.name);

    const kit::deliver::Outcome outcome = kit::deliver::bringIn(root / "from", root / "to");
    EXPECT_EQ(outcome.failed, "");
    EXPECT_EQ(outcome.copied.size(), c.replaced ? 1u : 0u);
    const fs::path copy = root / "to" / c.name;
    if (c.replaced) {
      EXPECT_EQ(contents(copy), "delivered");
      EXPECT_EQ(fs::last_write_time(copy), fs::last_write_time(root / "from" / c.name));
    } else if (c.before == kMissing) {
      EXPECT_FALSE(fs::exists(copy));
    } else {
      // The unchanged time shows the file was not rewritten; for kOlderSame a comparison of
      // contents could not tell.
      EXPECT_EQ(fs::last_write_time(copy), beforeTime);
    }
    // Counts all entries in the target folder, so anything besides the copy itself fails the case.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "to"), fs::directory_iterator()),
              fs::exists(copy) ? 1 : 0)
        << "a temporary file was left behind";
  }
  fs::remove_all(root);
}

TEST(Deliver, NamesTheFileThatCannotBeCopied) {
  const fs::path root = fs::path(testing::TempDir()) / "fp-deliver-fail";
  fs::remove_all(root);
  fs::create_directories(root / "from");
  write(root / "from" / "a.dct", "a", 100);
  write(root / "from" / "b.dct", "b", 100);
  // A folder where the copy of b.dct would go: the rename cannot replace it.
  fs::create_directories(root / "to" / "b.dct" / "inside");
  // Makes the folder older than the delivered b.dct, aged 100 seconds, so that the copy is
  // attempted at all; a folder just created would count as newer and be passed over. It comes
  // after "inside" is created, because adding an entry renews the folder's time.
  fs::last_write_time(root / "to" / "b.dct",
                      fs::file_time_type::clock::now() - std::chrono::seconds(200));
  const kit::deliver::Outcome outcome = kit::deliver::bringIn(root / "from", root / "to");
  EXPECT_EQ(outcome.failed, "b.dct");
  // Stops the test here if nothing was copied, before the first element is read. One failing file
  // does not take the successful a.dct off the list.
  ASSERT_EQ(outcome.copied.size(), 1u);
  EXPECT_EQ(outcome.copied[0], "a.dct");
  // A source folder that does not exist is reported through the same field, with the folder's
  // whole path in place of a file name.
  EXPECT_EQ(kit::deliver::bringIn(root / "nowhere", root / "to").failed,
            (root / "nowhere").string());
  fs::remove_all(root);
}

}  // namespace
