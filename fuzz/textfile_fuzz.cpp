// The text file reader, on bytes in memory: the input read in lines through
// buffers of two sizes and in blocks. Every read stores
// no more than asked, a line is always terminated, and together the reads
// give back the whole text with each CR LF folded to one newline and
// nothing else changed.
#include <algorithm>
#include <cstring>
#include <string>

#include "data/textfile.h"
#include "fuzz_support.h"

namespace {

std::string folded(const char* text, size_t size) {
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

constexpr int kBufferBytes = 40;

// Each line read is the next piece of the folded text: up to and including
// its next newline, at most bufferSize - 1 characters, terminated, and not
// a byte written past the buffer.
void readLines(const char* text, size_t size, int bufferSize, const std::string& expected) {
  fp::TextFile file;
  file.openBytes(text, size);
  size_t at = 0;
  char buffer[kBufferBytes + 1];
  for (;;) {
    std::memset(buffer, 'x', sizeof buffer);
    const bool read = file.readLine(buffer, bufferSize);
    FUZZ_CHECK(buffer[bufferSize] == 'x');
    if (at == expected.size()) {
      FUZZ_CHECK(!read && buffer[0] == '\0');
      break;
    }
    FUZZ_CHECK(read);
    size_t n = std::min(expected.size() - at, static_cast<size_t>(bufferSize - 1));
    const size_t newline = expected.find('\n', at);
    if (newline != std::string::npos && newline < at + n) n = newline + 1 - at;
    FUZZ_CHECK(std::memcmp(buffer, expected.data() + at, n) == 0 && buffer[n] == '\0');
    at += n;
  }
}

void readBlocks(const char* text, size_t size, size_t blockSize, const std::string& expected) {
  fp::TextFile file;
  file.openBytes(text, size);
  std::string got;
  char block[64];
  for (;;) {
    std::memset(block, 'x', sizeof block);
    const size_t n = file.readBlock(block, blockSize);
    FUZZ_CHECK(n <= blockSize);
    FUZZ_CHECK(n == blockSize || block[n] == 'x');
    if (n == 0) break;
    got.append(block, n);
  }
  FUZZ_CHECK(got == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const std::string expected = folded(text, size);
  // Small buffers and blocks of sizes the input picks, and a larger buffer.
  const int small = size > 0 ? 2 + data[0] % 8 : 2;
  for (int bufferSize : {small, kBufferBytes}) readLines(text, size, bufferSize, expected);
  readBlocks(text, size, size > 0 ? 1 + data[size - 1] % 16 : 1, expected);
  // One block of all of it, as the fingerspelling reads its text.
  fp::TextFile file;
  file.openBytes(text, size);
  std::string all(size + 1, 'x');
  FUZZ_CHECK(file.readBlock(all.data(), size + 1) == expected.size());
  FUZZ_CHECK(all.compare(0, expected.size(), expected) == 0);
  return 0;
}
