// Files read in text mode, as DOS read them: a CR LF pair is one newline,
// whichever system saved the file.
#pragma once

#include <cstddef>
#include <cstdio>

namespace fp {

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens `name` for reading, found whatever its case (kit::findFile).
  // Returns false when it cannot be opened.
  bool open(const char* name);
  void close();
  bool isOpen() const { return file_ != nullptr; }

  // As fgets: reads at most size - 1 characters into `buffer`, stopping
  // after a newline, and terminates them. Returns false at the end of the
  // file when nothing was read.
  bool readLine(char* buffer, int size);

  // As fread of a text stream: up to `count` characters, CR LF read as one
  // newline. Returns the number stored.
  size_t readBlock(char* buffer, size_t count);

 private:
  int get();  // next character with CR LF folded, or EOF

  std::FILE* file_ = nullptr;
  int pending_ = EOF - 1;  // a character read ahead, or EOF - 1 for none
};

}  // namespace fp
