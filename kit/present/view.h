// How a window shows the 640 x 350 page, shared by the hosts that have one
// (the desktop window, the browser page's canvas): colour indices turned into
// 32-bit pixels, the 4:3 picture placed inside the window with black bars,
// and window points taken back to page points. Nothing here needs SDL or a
// browser, so the benchmark and the tests call it directly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit::present {

// The screen of this mode was shown on monitors of 4:3 aspect, so each page
// pixel is 4/3 * 350/640 times as tall as it is wide.
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
constexpr int kDefaultWindowWidth = 1280;
constexpr int kDefaultWindowHeight = 960;
// Largest whole factor of the nearest-neighbour prescale, per axis.
constexpr int kMaxPrescale = 8;

// Turns kPageWidth * kPageHeight colour indices (row by row) into ARGB8888
// pixels (the EGA palette, opaque) at `out`, whose rows are `outPitchPixels` pixels apart. Only the
// low 4 bits of an index count.
void indicesToArgb(const uint8_t* indices, uint32_t* out, size_t outPitchPixels);
// The same without vector instructions: what indicesToArgb falls back to on
// processors that lack them.
void indicesToArgbPortable(const uint8_t* indices, uint32_t* out, size_t outPitchPixels);

struct ViewLayout {
  // The 4:3 picture inside the output, in output pixels; the rest is black.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Whole factors of the nearest-neighbour prescale: the prescaled picture
  // (640 * scaleX by 350 * scaleY) is at least the picture's size unless a
  // factor had to be capped, and linear filtering takes it down from there.
  int scaleX = 1;
  int scaleY = 1;
};

// The layout for an output of `outputWidth` x `outputHeight` pixels, where
// textures may be at most `maxTextureSize` pixels on a side (0: no limit
// known). An empty output gives an empty picture and factors 1.
ViewLayout layoutView(int outputWidth, int outputHeight, int maxTextureSize);

// The page point under output point (ox, oy), clamped to the page: points in
// the black bars go to the nearest page edge.
void outputToPage(const ViewLayout& layout, int ox, int oy, int* px, int* py);

// The window's size at start: 1280 x 960, or the largest 4:3 size that fits
// the desktop's usable area when that is smaller (0 for an unknown bound).
void defaultWindowSize(int usableWidth, int usableHeight, int* width, int* height);

}  // namespace kit::present
