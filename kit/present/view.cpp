/*
 * Converts colour indices to ARGB pixels and works out where the picture lies in an output of any
 * size. On x86 the conversion picks a vector or a plain loop by processor, and both give the same
 * pixels; other builds have the plain loop alone. The layout computed for an output size is what
 * the point mapping later inverts, so a point must be mapped with the layout its picture was
 * placed by. Nothing is kept between calls except the result of the processor check.
 */
#include "kit/present/view.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "kit/host.h"
#include "kit/kit.h"

namespace kit::present {

namespace {

// Whole factor that takes `size` up to at least `target`, within the cap.
int prescaleFactor(int size, int target, int cap) {
  // Division rounded up: 640 to 1440 gives 2079 / 640 = 3, while 640 to 1280 gives exactly 2.
  int factor = (target + size - 1) / size;
  // The cap is 0 when the texture limit is smaller than the page; raising it to 1 keeps the bounds
  // of clamp in order, which it requires.
  return std::clamp(factor, 1, std::max(1, cap));
}

}  // namespace

void indicesToArgbPortable(const uint8_t* indices, uint32_t* out, size_t outPitchPixels) {
  uint32_t argb[16];
  for (int i = 0; i < 16; ++i) argb[i] = 0xFF000000u | kEgaPalette[i];
  for (int y = 0; y < kPageHeight; ++y) {
    const uint8_t* from = indices + static_cast<size_t>(y) * kPageWidth;
    uint32_t* to = out + static_cast<size_t>(y) * outPitchPixels;
    // The mask keeps the lookup inside the 16 entries whatever the byte holds.
    for (int x = 0; x < kPageWidth; ++x) to[x] = argb[from[x] & 15];
  }
}

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Sixteen pixels at a time: each byte of the 32-bit colour is looked up in
// its own 16-entry table with one byte shuffle, and the four results are
// interleaved into B, G, R, A order (0xAARRGGBB in memory).
__attribute__((target("ssse3"))) void indicesToArgbSsse3(const uint8_t* indices, uint32_t* out,
                                                         size_t outPitchPixels) {
  alignas(16) uint8_t planes[4][16];
  for (int i = 0; i < 16; ++i) {
    const uint32_t colour = 0xFF000000u | kEgaPalette[i];
    // Table b holds byte b of all 16 colours, lowest byte (blue) first.
    for (int b = 0; b < 4; ++b) planes[b][i] = static_cast<uint8_t>(colour >> (8 * b));
  }
  const __m128i blue = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[0]));
  const __m128i green = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[1]));
  const __m128i red = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[2]));
  const __m128i alpha = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[3]));
  const __m128i lowNibble = _mm_set1_epi8(15);
  // The loop below has no tail for leftover pixels, so a row must divide evenly into sixteens.
  static_assert(kPageWidth % 16 == 0);
  for (int y = 0; y < kPageHeight; ++y) {
    const uint8_t* from = indices + static_cast<size_t>(y) * kPageWidth;
    uint32_t* to = out + static_cast<size_t>(y) * outPitchPixels;
    for (int x = 0; x < kPageWidth; x += 16) {
      // The shuffle writes 0 for an index byte whose top bit is set, so without the mask such
      // pixels would differ from the portable loop's.
      const __m128i index =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), lowNibble);
      const __m128i b = _mm_shuffle_epi8(blue, index);
      const __m128i g = _mm_shuffle_epi8(green, index);
      const __m128i r = _mm_shuffle_epi8(red, index);
      const __m128i a = _mm_shuffle_epi8(alpha, index);
      const __m128i bgLow = _mm_unpacklo_epi8(b, g);
      const __m128i bgHigh = _mm_unpackhi_epi8(b, g);
      const __m128i raLow = _mm_unpacklo_epi8(r, a);
      const __m128i raHigh = _mm_unpackhi_epi8(r, a);
      auto* dst = reinterpret_cast<__m128i*>(to + x);
      // Pairing 16-bit units joins each B, G with its R, A; the four stores hold pixels 0-3, 4-7,
      // 8-11 and 12-15 in order.
      _mm_storeu_si128(dst + 0, _mm_unpacklo_epi16(bgLow, raLow));
      _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(bgLow, raLow));
      _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
      _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
    }
  }
}

}  // namespace

void indicesToArgb(const uint8_t* indices, uint32_t* out, size_t outPitchPixels) {
  // Static, so the processor is asked only on the first call.
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3) {
    indicesToArgbSsse3(indices, out, outPitchPixels);
  } else {
    indicesToArgbPortable(indices, out, outPitchPixels);
  }
}

#else

void indicesToArgb(const uint8_t* indices, uint32_t* out, size_t outPitchPixels) {
  indicesToArgbPortable(indices, out, outPitchPixels);
}

#endif

ViewLayout layoutView(int outputWidth, int outputHeight, int maxTextureSize) {
  ViewLayout layout;
  if (outputWidth <= 0 || outputHeight <= 0) return layout;
  // 64-bit products: a window is never that large, but nothing may overflow.
  const int64_t w = outputWidth;
  const int64_t h = outputHeight;
  // Cross-multiplied test for an output wider than 4:3. For 1920 x 1080, 5760 > 4320, so the
  // height stays 1080, the width becomes 1440 and x is 240.
  if (w * kAspectHeight > h * kAspectWidth) {
    layout.height = outputHeight;
    layout.width = static_cast<int>((h * kAspectWidth + kAspectHeight / 2) / kAspectHeight);
  } else {
    layout.width = outputWidth;
    layout.height = static_cast<int>((w * kAspectHeight + kAspectWidth / 2) / kAspectWidth);
  }
  layout.width = std::max(layout.width, 1);
  layout.height = std::max(layout.height, 1);
  layout.x = (outputWidth - layout.width) / 2;
  layout.y = (outputHeight - layout.height) / 2;

  int capX = kMaxPrescale;
  int capY = kMaxPrescale;
  if (maxTextureSize > 0) {
    // Rounded down so the prescaled texture fits: a limit of 2048 allows 3 across and 5 down.
    capX = std::min(capX, maxTextureSize / kPageWidth);
    capY = std::min(capY, maxTextureSize / kPageHeight);
  }
  // The axes are scaled separately: a 1440 x 1080 picture gets factors 3 and 4, a 1920 x 1400
  // texture.
  layout.scaleX = prescaleFactor(kPageWidth, layout.width, capX);
  layout.scaleY = prescaleFactor(kPageHeight, layout.height, capY);
  return layout;
}

void outputToPage(const ViewLayout& layout, int ox, int oy, int* px, int* py) {
  // An empty layout would mean dividing by zero below.
  if (layout.width <= 0 || layout.height <= 0) {
    *px = 0;
    *py = 0;
    return;
  }
  // Floor division, so that points just left of or above the picture do not
  // round towards it.
  auto scale = [](int64_t offset, int64_t span, int64_t pageSize) {
    int64_t scaled = offset * pageSize;
    int64_t q = scaled / span;
    if (scaled % span != 0 && scaled < 0) --q;
    return static_cast<int>(std::clamp<int64_t>(q, 0, pageSize - 1));
  };
  *px = scale(static_cast<int64_t>(ox) - layout.x, layout.width, kPageWidth);
  *py = scale(static_cast<int64_t>(oy) - layout.y, layout.height, kPageHeight);
}

void defaultWindowSize(int usableWidth, int usableHeight, int* width, int* height) {
  int w = kDefaultWindowWidth;
  int h = kDefaultWindowHeight;
  if (usableWidth > 0 && usableWidth < w) w = usableWidth;
  if (usableHeight > 0 && usableHeight < h) h = usableHeight;
  // Keep 4:3 by giving up the excess of the longer side.
  if (w * kAspectHeight > h * kAspectWidth) {
    // Integer division rounds down, so the result stays within the usable area: 1280 x 900 becomes
    // 1200 x 900.
    w = h * kAspectWidth / kAspectHeight;
  } else {
    h = w * kAspectHeight / kAspectWidth;
  }
  *width = std::max(w, 4);
  *height = std::max(h, 3);
}

}  // namespace kit::present
