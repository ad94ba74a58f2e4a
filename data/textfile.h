// Files read in text mode, as DOS read them: a CR LF pair is one newline,
// whichever system saved the file. The same reader runs on bytes held in
// memory, so that a reader of a file can be given its bytes directly.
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

  // Reads the `size` bytes at `bytes` as if they were a file's. The bytes
  // are not copied: they must stay until the reader is closed or reopened.
  void openBytes(const char* bytes, size_t size);

  void close();

  // As fgets: reads at most size - 1 characters into `buffer`, stopping
  // after a newline, and terminates them. Returns false at the end of the
  // file when nothing was read.
  bool readLine(char* buffer, int size);

  // As fread of a text stream: up to `count` characters, CR LF read as one
  // newline. Returns the number stored.
  size_t readBlock(char* buffer, size_t count);

 private:
  int rawByte();  // next byte as stored, or EOF
  int get();      // next character with CR LF folded, or EOF
  // Up to `count` characters into `out`, stopping after a newline when
  // `toNewline`. Returns the number stored.
  size_t take(char* out, size_t count, bool toNewline);

  // The bytes not yet read: from memory, or the file's read so far.
  std::FILE* file_ = nullptr;
  const unsigned char* at_ = nullptr;
  const unsigned char* end_ = nullptr;
  bool open_ = false;
  int pending_ = EOF - 1;  // a character read ahead, or EOF - 1 for none
  unsigned char buffer_[4096];
};

}  // namespace fp
