// fingerpalaver-icon <hands.dct> <folder> [--check]: the program's icon, our
// hand shape of the letter A in yellow on a blue tile, drawn through the
// program's own renderer on the headless host. Writes fingerpalaver-S.png
// (RGBA, S x S) into <folder> for every size of the desktop's icon theme and
// the two of the browser's web app manifest (192 and 512);
// with --check it writes nothing and compares against the PNGs there
// instead, exit status 1 when one differs or is missing.
//
// Each size is drawn large and then scaled down by averaging, so edges and
// strokes come out smooth. The large picture is put together from pages:
// the world window is moved so that each page covers one part of it. The
// renderer draws strokes one pixel wide; a stroke of the width the icon
// needs is the same shape drawn over a disc of small offsets.
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/state.h"
#include "data/tables.h"
#include "kit/headless/headless.h"
#include "kit/host.h"
#include "kit/kit.h"
#include "signs/shape.h"
#include "tools/common/loaded_data.h"

namespace {

// The desktop theme's sizes, then the browser's home-screen icons.
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 192, 512};
constexpr int kInk = 14;  // yellow, the hand colour
constexpr int kTile = 1;  // blue, the colour behind the hand
constexpr int kMaxChannelError = 2;

struct Box {
  double x1, x2, y1, y2;  // world units
};

// The extent of the letter A in world units, measured on a page drawn with a
// window wide enough to hold any hand shape.
bool measureHand(Box* box) {
  const double wx1 = -40, wx2 = 80, wy1 = -30, wy2 = 80;
  kit::setPage(0);
  kit::erasePage();
  kit::setWorld(wx1, wx2, wy1, wy2);
  fp::drawShape('A', 0);
  const uint8_t* page = kit::pagePixels(0);
  int minX = kit::kPageWidth, maxX = -1, minY = kit::kPageHeight, maxY = -1;
  for (int y = 0; y < kit::kPageHeight; ++y)
    for (int x = 0; x < kit::kPageWidth; ++x)
      if (page[y * kit::kPageWidth + x] != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) return false;
  double ux = (wx2 - wx1) / kit::getMaxX(), uy = (wy2 - wy1) / kit::getMaxY();
  *box = {wx1 + minX * ux, wx1 + maxX * ux, wy2 - maxY * uy, wy2 - minY * uy};
  return true;
}

// The hand drawn into an n x n mask (1 where the stroke is), the world
// square `left`, `top` downward `side` units mapped onto it, strokes
// `strokePx` pixels of the mask wide.
std::vector<uint8_t> drawMask(int n, double left, double top, double side, double strokePx) {
  std::vector<uint8_t> mask(static_cast<size_t>(n) * n, 0);
  const double u = side / n;  // world units per mask pixel
  const double r = std::max(0.0, (strokePx - 1) / 2);
  const int reach = static_cast<int>(std::ceil(r));
  for (int r0 = 0; r0 < n; r0 += kit::kPageHeight)
    for (int c0 = 0; c0 < n; c0 += kit::kPageWidth) {
      kit::setPage(0);
      kit::erasePage();
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          if (dx * dx + dy * dy > r * r + 0.25) continue;
          // Page pixel (sx, sy) is mask pixel (c0 + dx + sx, r0 + dy + sy).
          double x1 = left + (c0 + dx) * u;
          double y2 = top - (r0 + dy) * u;
          kit::setWorld(x1, x1 + kit::getMaxX() * u, y2 - kit::getMaxY() * u, y2);
          fp::drawShape('A', 0);
        }
      const uint8_t* page = kit::pagePixels(0);
      for (int sy = 0; sy < kit::kPageHeight && r0 + sy < n; ++sy)
        for (int sx = 0; sx < kit::kPageWidth && c0 + sx < n; ++sx)
          if (page[sy * kit::kPageWidth + sx] != 0)
            mask[static_cast<size_t>(r0 + sy) * n + c0 + sx] = 1;
    }
  return mask;
}

// Whether the centre of pixel (x, y) of an n x n picture lies on the tile: a
// square with rounded corners and a small margin.
bool onTile(int x, int y, int n) {
  const double margin = n / 32.0, radius = n * 0.18;
  double px = x + 0.5, py = y + 0.5;
  double lo = margin + radius, hi = n - margin - radius;
  double cx = std::clamp(px, lo, hi), cy = std::clamp(py, lo, hi);
  if (px < margin || px > n - margin || py < margin || py > n - margin) return false;
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
}

// The icon of `size` pixels as RGBA bytes.
std::vector<uint8_t> drawIcon(int size, const Box& hand) {
  const int factor = size <= 16 ? 16 : size <= 64 ? 8 : size <= 256 ? 4 : 2;
  const int n = size * factor;
  // The hand takes most of the tile's height, from a small margin at the
  // top; its wrist runs on past the bottom edge and is cut off by the tile.
  const double height = hand.y2 - hand.y1;
  const double side = height / 0.93;
  const double top = hand.y2 + side * 0.09;
  const double left = (hand.x1 + hand.x2) / 2 - side / 2;
  // Strokes of one icon pixel fade into the blue at the small sizes.
  const double strokeIconPx = std::max(1.5, size / 40.0);
  std::vector<uint8_t> mask = drawMask(n, left, top, side, strokeIconPx * factor);

  const uint32_t ink = kit::kEgaPalette[kInk], tile = kit::kEgaPalette[kTile];
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int covered = 0, inked = 0;
      for (int sy = 0; sy < factor; ++sy)
        for (int sx = 0; sx < factor; ++sx) {
          int mx = x * factor + sx, my = y * factor + sy;
          if (!onTile(mx, my, n)) continue;
          ++covered;
          inked += mask[static_cast<size_t>(my) * n + mx];
        }
      uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      if (covered == 0) {
        std::memset(out, 0, 4);
        continue;
      }
      double t = static_cast<double>(inked) / covered;
      for (int ch = 0; ch < 3; ++ch) {
        int shift = 16 - 8 * ch;
        double a = (tile >> shift) & 0xFF, b = (ink >> shift) & 0xFF;
        out[ch] = static_cast<uint8_t>(std::lround(a + (b - a) * t));
      }
      out[3] = static_cast<uint8_t>(std::lround(255.0 * covered / (factor * factor)));
    }
  return rgba;
}

bool writeRgbaPng(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

bool readRgbaPng(const std::string& path, std::vector<uint8_t>* rgba, int* w, int* h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGBA;
  rgba->assign(PNG_IMAGE_SIZE(image), 0);
  *w = static_cast<int>(image.width);
  *h = static_cast<int>(image.height);
  bool ok = png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// Compares a drawn icon with the file; says what differs.
bool matches(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
  std::vector<uint8_t> stored;
  int w = 0, h = 0;
  if (!readRgbaPng(path, &stored, &w, &h)) {
    std::fprintf(stderr, "fingerpalaver-icon: %s: missing or not a PNG\n", path.c_str());
    return false;
  }
  if (w != size || h != size) {
    std::fprintf(stderr, "fingerpalaver-icon: %s: %d x %d, expected %d x %d\n", path.c_str(), w, h,
                 size, size);
    return false;
  }
  size_t off = 0;
  for (size_t i = 0; i < rgba.size(); ++i)
    if (std::abs(int{rgba[i]} - int{stored[i]}) > kMaxChannelError) ++off;
  if (off != 0) {
    std::fprintf(stderr, "fingerpalaver-icon: %s: %zu channel values differ\n", path.c_str(), off);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = argc == 4 && std::strcmp(argv[3], "--check") == 0;
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: fingerpalaver-icon <hands.dct> <folder> [--check]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path source = fs::absolute(argv[1]);
  fs::path folder = fs::absolute(argv[2]);
  if (!fs::is_regular_file(source)) {
    std::fprintf(stderr, "fingerpalaver-icon: no file %s\n", source.string().c_str());
    return 1;
  }

  Box hand{};
  bool drawn = false;
  std::vector<std::vector<uint8_t>> icons;
  {
    fptools::LoadedData data({{"hands.dct", source}}, kInk);
    if (!data.ok()) return 1;
    drawn = measureHand(&hand);
    if (drawn)
      for (int size : kSizes) icons.push_back(drawIcon(size, hand));
  }
  if (!drawn) {
    std::fprintf(stderr, "fingerpalaver-icon: %s has no hand shape for A\n",
                 source.string().c_str());
    return 1;
  }

  bool ok = true;
  for (size_t i = 0; i < icons.size(); ++i) {
    std::string path = (folder / ("fingerpalaver-" + std::to_string(kSizes[i]) + ".png")).string();
    if (check) {
      ok = matches(path, icons[i], kSizes[i]) && ok;
    } else if (!writeRgbaPng(path, icons[i], kSizes[i])) {
      std::fprintf(stderr, "fingerpalaver-icon: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  if (!ok && check)
    std::fprintf(
        stderr,
        "fingerpalaver-icon: to draw the icons anew: cmake --build <build> --target icons\n");
  return ok ? 0 : 1;
}
