#include "data/textfile.h"

#include "kit/kit.h"

namespace fp {

namespace {
constexpr int kNone = EOF - 1;
}

TextFile::~TextFile() { close(); }

bool TextFile::open(const char* name) {
  close();
  file_ = std::fopen(kit::findFile(name).c_str(), "rb");
  pending_ = kNone;
  return file_ != nullptr;
}

void TextFile::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

int TextFile::get() {
  int c;
  if (pending_ != kNone) {
    c = pending_;
    pending_ = kNone;
  } else {
    c = std::fgetc(file_);
  }
  if (c == '\r') {
    int next = std::fgetc(file_);
    if (next == '\n') return '\n';
    pending_ = next;  // a lone CR stays a CR
  }
  return c;
}

bool TextFile::readLine(char* buffer, int size) {
  if (file_ == nullptr || size < 1) return false;
  int n = 0;
  while (n < size - 1) {
    int c = get();
    if (c == EOF) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return n > 0;
}

size_t TextFile::readBlock(char* buffer, size_t count) {
  if (file_ == nullptr) return 0;
  size_t n = 0;
  while (n < count) {
    int c = get();
    if (c == EOF) break;
    buffer[n++] = static_cast<char>(c);
  }
  return n;
}

}  // namespace fp
