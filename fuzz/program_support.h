// What the whole-program fuzz targets share: a scratch folder that is the
// current directory for the whole fuzzing process, the files the program
// needs to start, and a run of the program under a replay script.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main.h"
#include "fuzz_support.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "tools/replay/runner.h"

namespace fpfuzz {

// Enters a fresh folder under /tmp, once; it is removed at exit.
inline void enterScratchDir() {
  static std::string path;
  if (!path.empty()) return;
  char pattern[] = "/tmp/fp-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  path = pattern;
  std::filesystem::current_path(path);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  });
}

inline void writeFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

inline void writeFile(const char* name, const std::string& bytes) {
  writeFile(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

inline void copyAsset(const char* name) {
  std::filesystem::copy_file(std::filesystem::path(FP_SOURCE_DIR) / "assets" / name, name,
                             std::filesystem::copy_options::overwrite_existing);
}

// The small data files the whole program needs to start.
inline void stageProgram() {
  copyAsset("font14.pcx");
  std::string hands;
  for (int code = 32; code <= 128; ++code) hands += "HANDSM0000 4040 40 0Z\n";
  writeFile("hands.dct", hands);
  writeFile("mdict.dct", "SIGN1M0000 9 9Z\nSIGN2M-9-9 0 0Z\n");
  writeFile("mdict.def", "The first sign.\nThe second sign.\n");
  writeFile("mdict.wds", "\"FIRST\",1\n\"SECOND\",2\n");
}

// Runs the program in the current folder under `script`, its output kept
// off the terminal; a run that stops moving is ended rather than left to hang.
inline replay::ReplayResult runProgram(const std::string& script) {
  replay::ReplayOptions options;
  options.captureStdout = true;
  options.stallIdleLimit = 20000;
  return replay::runScript(script, options, fp::main);
}

}  // namespace fpfuzz
