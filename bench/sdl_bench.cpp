// The desktop window's share of each frame: the visual page, with the mouse
// cursor laid over it, turned into the 32-bit pixels uploaded to the window.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "kit/headless/headless.h"
#include "kit/host.h"
#include "kit/kit.h"
#include "kit/present/view.h"

namespace {

// A busy page (every colour, text, lines) with the cursor shown on it.
void drawTestPage() {
  static kit::HeadlessHost host;
  kit::setHost(&host);
  kit::setVideoMode(kit::kGraphicsMode);
  for (int y = 0; y < kit::kPageHeight; y += 10) {
    kit::setColor(y / 10);
    kit::fillRect(0, kit::kPageWidth - 1, y, y + 9);
  }
  kit::setColor(15);
  for (int row = 0; row < 25; ++row) {
    kit::locateText(row, 0);
    kit::drawText("The quick brown fox jumps over the lazy dog. 0123456789 The quick brown fox ju",
                  80);
  }
  kit::mouseInit();
  kit::mouseShow(1);
}

void BM_FrameToWindowPixels(benchmark::State& state) {
  drawTestPage();
  std::vector<uint8_t> frame(static_cast<size_t>(kit::kPageWidth) * kit::kPageHeight);
  std::vector<uint32_t> pixels(frame.size());
  for (auto _ : state) {
    kit::composeFrame(frame.data());
    kit::present::indicesToArgb(frame.data(), pixels.data(), kit::kPageWidth);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frame.size()));
}
BENCHMARK(BM_FrameToWindowPixels);

// The palette step alone, to tell it from composeFrame's copy.
void BM_IndicesToArgbOnly(benchmark::State& state) {
  drawTestPage();
  std::vector<uint8_t> frame(static_cast<size_t>(kit::kPageWidth) * kit::kPageHeight);
  kit::composeFrame(frame.data());
  std::vector<uint32_t> pixels(frame.size());
  for (auto _ : state) {
    kit::present::indicesToArgb(frame.data(), pixels.data(), kit::kPageWidth);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frame.size()));
}
BENCHMARK(BM_IndicesToArgbOnly);

// The baseline of the same step: the plain table loop.
void BM_IndicesToArgbPortable(benchmark::State& state) {
  drawTestPage();
  std::vector<uint8_t> frame(static_cast<size_t>(kit::kPageWidth) * kit::kPageHeight);
  kit::composeFrame(frame.data());
  std::vector<uint32_t> pixels(frame.size());
  for (auto _ : state) {
    kit::present::indicesToArgbPortable(frame.data(), pixels.data(), kit::kPageWidth);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frame.size()));
}
BENCHMARK(BM_IndicesToArgbPortable);

}  // namespace
