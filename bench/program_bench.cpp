// Start-up of the whole program on the headless host: from main to the main
// screen with the File pull-down open, with the delivered files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/main.h"
#include "tools/replay/runner.h"

namespace {

std::filesystem::path stagedAssets() {
  static std::filesystem::path dir = [] {
    char pattern[] = "/tmp/fp-bench-XXXXXX";
    std::filesystem::path d = mkdtemp(pattern);
    for (const auto& entry : std::filesystem::directory_iterator(FP_SOURCE_DIR "/assets")) {
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), d / entry.path().filename());
    }
    return d;
  }();
  return dir;
}

void BM_StartUpToMainScreen(benchmark::State& state) {
  replay::ReplayOptions options;
  options.dir = stagedAssets().string();
  options.captureStdout = true;
  // An empty script ends the run at the program's first idle point: the
  // main screen is up and the menu loop is about to open File.
  for (auto _ : state) {
    auto result = replay::runScript("", options, fp::main);
    benchmark::DoNotOptimize(result.status);
  }
}
BENCHMARK(BM_StartUpToMainScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
