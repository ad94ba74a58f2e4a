// The kit's drawing calls that the program leans on most.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "kit/headless/headless.h"
#include "kit/host.h"
#include "kit/kit.h"

namespace {

kit::HeadlessHost& benchHost() {
  static kit::HeadlessHost host;
  kit::setHost(&host);
  kit::setVideoMode(kit::kGraphicsMode);
  return host;
}

// Clearing the work area from the hidden page, as every action does twice.
void BM_RestoreRectWorkArea(benchmark::State& state) {
  benchHost();
  kit::setHiddenPage(1);
  kit::setPage(0);
  std::memset(kit::mutablePagePixels(1), 5, kit::kPageWidth * kit::kPageHeight);
  for (auto _ : state) {
    kit::restoreRect(0, 639, 39, 349);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RestoreRectWorkArea);

// The same bytes with one plain memcpy: the floor restoreRect is held to.
void BM_MemcpyWorkArea(benchmark::State& state) {
  benchHost();
  const size_t offset = 39 * kit::kPageWidth;
  const size_t bytes = (350 - 39) * kit::kPageWidth;
  for (auto _ : state) {
    std::memcpy(kit::mutablePagePixels(0) + offset, kit::pagePixels(1) + offset, bytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyWorkArea);

void BM_FillRectScreen(benchmark::State& state) {
  benchHost();
  int colour = 0;
  for (auto _ : state) {
    kit::setColor(++colour);
    kit::fillRect(0, 639, 0, 349);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillRectScreen);

// One glyph of the menu font: 16 x 14.
void BM_DrawMonoBitmapGlyph(benchmark::State& state) {
  benchHost();
  uint8_t glyph[28];
  for (int i = 0; i < 28; ++i) glyph[i] = static_cast<uint8_t>(i * 37 + 11);
  kit::setColor(11);
  for (auto _ : state) {
    kit::moveTo(300, 200);
    kit::drawMonoBitmap(glyph, 2, 14);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawMonoBitmapGlyph);

// A hand shape's size of polyline: 100 points on a world window like the
// activities' ones.
void BM_DrawToWorldPolyline(benchmark::State& state) {
  benchHost();
  kit::setWorld(-45, 70, -15, 65);
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 100; ++i) {
    points.emplace_back((i * 37) % 99 - 40, (i * 53) % 79 - 14);
  }
  kit::setColor(14);
  for (auto _ : state) {
    kit::moveToWorld(points[0].first, points[0].second);
    for (const auto& p : points) kit::drawToWorld(p.first, p.second);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawToWorldPolyline);

}  // namespace
