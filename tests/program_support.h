// Shared pieces of the program's tests: a scratch folder to run in, the
// headless host installed for one test, and small data files.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/headless/headless.h"
#include "kit/kit.h"

namespace fptest {

// A fresh folder that is the current directory while the object lives.
class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/fp-test-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

  // Copies a delivered file (from assets/) in.
  void copyAsset(const std::string& name) const {
    std::filesystem::copy_file(std::filesystem::path(FP_SOURCE_DIR) / "assets" / name, path_ / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The headless host, installed for the lifetime of the object, in graphics
// mode with the program's page set-up.
class HeadlessScope {
 public:
  explicit HeadlessScope(kit::HeadlessOptions options = {}) : host_(options) {
    kit::setHost(&host_);
  }
  ~HeadlessScope() { kit::setHost(nullptr); }
  kit::HeadlessHost& host() { return host_; }

 private:
  kit::HeadlessHost host_;
};

inline int pixel(int page, int x, int y) { return kit::pagePixels(page)[y * kit::kPageWidth + x]; }

// Pixels of `page` in x1..x2 by y1..y2 that have colour c.
inline int countColour(int page, int x1, int x2, int y1, int y2, int c) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += pixel(page, x, y) == c;
  return n;
}

}  // namespace fptest

#include "app/main.h"
#include "tools/replay/runner.h"

namespace fptest {

// Lets the program reach its first pull-down before a script acts: input
// handed in before then would meet the pull-down's own flush of the input.
inline const std::string kSettle = "wait 100\n";

// The files the program needs to start: the delivered glyph sheet and small
// data files of the test's own.
inline void stageProgram(const ScratchDir& dir) {
  dir.copyAsset("font14.pcx");
  std::string hands;
  for (int code = 32; code <= 128; ++code) hands += "HANDSZ\n";
  hands.replace(hands.find("HANDSZ", 33 * 7), 7, "A    M0000 4040Z\n");
  dir.write("hands.dct", hands);
  dir.write("mdict.dct", "SIGN1M0000 9 9Z\nSIGN2M-9-9 0 0Z\n");
  dir.write("mdict.def", "The first sign.\nThe second sign.\n");
  dir.write("mdict.wds", "\"FIRST\",1\n\"SECOND\",2\n");
}

// Runs the program in `dir` under `script`.
inline replay::ReplayResult runProgram(const ScratchDir& dir, const std::string& script,
                                       replay::ReplayOptions options = {}) {
  options.dir = dir.path().string();
  options.captureStdout = true;
  return replay::runScript(script, options, fp::main);
}

}  // namespace fptest
