// ZSoft PCX pictures, run-length encoded: 1 bit in one plane, 1 bit in four
// EGA planes, 8 bits in one plane.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/state.h"

namespace kit {

using detail::g;

namespace {

constexpr int kHeaderBytes = 128;

// The picture's bytes, from a file read a buffer at a time or from memory;
// a short file is told apart from a complete one by next() failing.
class ByteReader {
 public:
  explicit ByteReader(std::FILE* file) : file_(file) {}
  ByteReader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
  bool next(uint8_t* byte) {
    if (at_ == end_ && !refill()) return false;
    *byte = *at_++;
    return true;
  }
  // The next `count` bytes, or false when fewer are left.
  bool read(uint8_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (!next(out + i)) return false;
    }
    return true;
  }

 private:
  bool refill() {
    if (file_ == nullptr) return false;
    const size_t n = std::fread(buffer_, 1, sizeof buffer_, file_);
    at_ = buffer_;
    end_ = buffer_ + n;
    return n > 0;
  }

  std::FILE* file_ = nullptr;
  const uint8_t* at_ = nullptr;
  const uint8_t* end_ = nullptr;
  uint8_t buffer_[8192];
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

int u16(const uint8_t* p) { return p[0] | (p[1] << 8); }

enum class Format { mono, ega, bytes };

// Draws the pixels xMin..xMax of one decoded line, those on the page, into
// the page row `out`.
void drawRow(const uint8_t* line, Format format, int bytesPerLine, int xMin, int xMax,
             uint8_t* out) {
  const int lastX = std::min(xMax, kPageWidth - 1);
  for (int x = xMin; x <= lastX; ++x) {
    const int i = x - xMin;
    const int byte = i >> 3;
    const unsigned mask = 0x80u >> (i & 7);
    uint8_t colour = 0;
    switch (format) {
      case Format::bytes:
        colour = line[i] & 15;
        break;
      case Format::mono:
        colour = (line[byte] & mask) ? 15 : 0;
        break;
      case Format::ega:
        for (int p = 0; p < 4; ++p) {
          if (line[p * bytesPerLine + byte] & mask) colour |= 1u << p;
        }
        break;
    }
    out[x] = colour;
  }
}

// The palette of this kit is the fixed EGA one, so the header's palette and
// flag bit 0 change nothing. Pixels take their colour index straight from the
// file: the four planes give bits 0..3 (plane 0 bit 0), an 8-bit value is
// taken & 15, and a 1-bit picture draws its 1 bits in colour 15 (white, as a
// monochrome PCX means them) and its 0 bits in colour 0. Complete rows
// decoded before a fault stay drawn.
int decodePcx(ByteReader& reader) {
  uint8_t header[kHeaderBytes];
  if (!reader.read(header, kHeaderBytes)) return 2;
  if (header[0] != 10 || header[2] != 1) return 2;
  const int bitsPerPixel = header[3];
  const int planes = header[65];
  const int xMin = u16(header + 4);
  const int yMin = u16(header + 6);
  const int xMax = u16(header + 8);
  const int yMax = u16(header + 10);
  const int bytesPerLine = u16(header + 66);
  Format format;
  if (bitsPerPixel == 1 && planes == 1) {
    format = Format::mono;
  } else if (bitsPerPixel == 1 && planes == 4) {
    format = Format::ega;
  } else if (bitsPerPixel == 8 && planes == 1) {
    format = Format::bytes;
  } else {
    return 2;
  }
  if (xMax < xMin || yMax < yMin) return 2;
  const int width = xMax - xMin + 1;
  const int height = yMax - yMin + 1;
  // A line must hold the picture's width; both come from 16-bit fields, so
  // the line buffer stays below 256 KiB whatever the header says.
  if (int64_t{bytesPerLine} * 8 < int64_t{width} * bitsPerPixel) return 2;

  const size_t lineBytes = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(planes);
  std::vector<uint8_t> line(lineBytes);
  uint8_t runValue = 0;
  int runLeft = 0;  // a run may go on into the next line
  uint8_t* page = detail::activePixels();
  bool drawn = false;
  int result = 0;
  for (int row = 0; row < height; ++row) {
    size_t i = 0;
    while (i < lineBytes) {
      if (runLeft == 0) {
        uint8_t b = 0;
        if (!reader.next(&b)) {
          result = 2;
          break;
        }
        if ((b & 0xC0) == 0xC0) {
          runLeft = b & 0x3F;  // may be 0: an empty run
          if (!reader.next(&runValue)) {
            result = 2;
            break;
          }
        } else {
          runValue = b;
          runLeft = 1;
        }
        continue;
      }
      const size_t n = std::min(static_cast<size_t>(runLeft), lineBytes - i);
      std::memset(line.data() + i, runValue, n);
      i += n;
      runLeft -= static_cast<int>(n);
    }
    if (result != 0) break;
    const int y = yMin + row;
    if (y >= kPageHeight) continue;  // still decoded, to find a short file
    drawRow(line.data(), format, bytesPerLine, xMin, xMax, page + y * kPageWidth);
    drawn = true;
  }
  if (drawn) detail::activeChanged();
  return result;
}

}  // namespace

// The file and the bytes in memory go through one decoder; only where the
// bytes come from differs.
int showPcx(const char* fileName, int flags) {
  (void)flags;
  if (fileName == nullptr) return 1;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(findFile(fileName).c_str(), "rb"));
  if (!file) return 1;
  ByteReader reader(file.get());
  return decodePcx(reader);
}

int showPcxBytes(const uint8_t* data, size_t size, int flags) {
  (void)flags;
  ByteReader reader(data, size);
  return decodePcx(reader);
}

}  // namespace kit
