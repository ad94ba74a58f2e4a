#include "data/textfile.h"

#include <algorithm>
#include <cstring>

#include "kit/kit.h"

namespace fp {

namespace {
constexpr int kNone = EOF - 1;
}

TextFile::~TextFile() { close(); }

bool TextFile::open(const char* name) {
  close();
  file_ = std::fopen(kit::findFile(name).c_str(), "rb");
  open_ = file_ != nullptr;
  return open_;
}

void TextFile::openBytes(const char* bytes, size_t size) {
  close();
  at_ = reinterpret_cast<const unsigned char*>(bytes);
  end_ = at_ + size;
  open_ = true;
}

void TextFile::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  at_ = end_ = nullptr;
  open_ = false;
  pending_ = kNone;
}

// A file is read a buffer at a time; bytes in memory are all there already.
int TextFile::rawByte() {
  if (at_ == end_) {
    if (file_ == nullptr) return EOF;
    const size_t n = std::fread(buffer_, 1, sizeof buffer_, file_);
    if (n == 0) return EOF;
    at_ = buffer_;
    end_ = buffer_ + n;
  }
  return *at_++;
}

int TextFile::get() {
  int c;
  if (pending_ != kNone) {
    c = pending_;
    pending_ = kNone;
  } else {
    c = rawByte();
  }
  if (c == '\r') {
    int next = rawByte();
    if (next == '\n') return '\n';
    pending_ = next;  // a lone CR stays a CR
  }
  return c;
}

// Runs of bytes with no CR in them are copied as they stand; a CR, a
// character read ahead and the end of the buffer go one at a time through
// get().
size_t TextFile::take(char* out, size_t count, bool toNewline) {
  size_t n = 0;
  while (n < count) {
    if (pending_ == kNone && at_ != end_ && *at_ != '\r') {
      size_t run = std::min(static_cast<size_t>(end_ - at_), count - n);
      if (const void* cr = std::memchr(at_, '\r', run)) {
        run = static_cast<size_t>(static_cast<const unsigned char*>(cr) - at_);
      }
      const void* newline = toNewline ? std::memchr(at_, '\n', run) : nullptr;
      if (newline != nullptr) {
        run = static_cast<size_t>(static_cast<const unsigned char*>(newline) - at_) + 1;
      }
      std::memcpy(out + n, at_, run);
      at_ += run;
      n += run;
      if (newline != nullptr) break;
      continue;
    }
    const int c = get();
    if (c == EOF) break;
    out[n++] = static_cast<char>(c);
    if (toNewline && c == '\n') break;
  }
  return n;
}

bool TextFile::readLine(char* buffer, int size) {
  if (!open_ || size < 1) return false;
  const size_t n = take(buffer, static_cast<size_t>(size - 1), true);
  buffer[n] = '\0';
  return n > 0;
}

size_t TextFile::readBlock(char* buffer, size_t count) {
  if (!open_) return 0;
  return take(buffer, count, false);
}

}  // namespace fp
