// signsheet <folder> <out prefix>: draws every sign of the mdict files in
// <folder> through the program's own renderer in the dictionary's window,
// with its number, its words and its description beneath, twelve to a page,
// into <out prefix>-1.png, <out prefix>-2.png, ... With --bare only each
// cell's number is written (the sheet of handshapes, to be named by a reader
// who has not seen the key).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/state.h"
#include "data/tables.h"
#include "kit/headless/headless.h"
#include "kit/headless/png.h"
#include "kit/host.h"
#include "kit/kit.h"
#include "signs/shape.h"

namespace {

// The part of the dictionary's screen a sign may use (world x -9..69, y 4..52)
// with a small margin, and the text rows beneath it in the sheet.
constexpr int kCropX = 192, kCropY = 50, kCropW = 448, kCropH = 222;
constexpr int kTextRows = 4, kColumns = 3, kRows = 4;
constexpr int kCellW = kCropW, kCellH = kCropH + kTextRows * 14 + 4;
constexpr uint8_t kPaper = 15, kInk = 0, kLabel = 1, kRule = 7;

// Splits `text` into rows of at most `width` characters at blanks.
std::vector<std::string> wrap(const std::string& text, size_t width) {
  std::vector<std::string> rows;
  std::string row, word;
  auto flush = [&] {
    if (word.empty()) return;
    if (!row.empty() && row.size() + 1 + word.size() > width) {
      rows.push_back(row);
      row.clear();
    }
    row += (row.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text)
    if (c == ' ')
      flush();
    else
      word += c;
  flush();
  if (!row.empty()) rows.push_back(row);
  return rows;
}

void copy(std::vector<uint8_t>* sheet, int sheetW, int toX, int toY, int fromX, int fromY, int w,
          int h) {
  const uint8_t* page = kit::pagePixels(0);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      uint8_t v = page[(fromY + r) * kit::kPageWidth + fromX + c];
      (*sheet)[(toY + r) * sheetW + toX + c] = v == 0 ? kPaper : v == 2 ? kLabel : kInk;
    }
}

}  // namespace

int main(int argc, char** argv) {
  bool bare = argc == 4 && std::string(argv[1]) == "--bare";
  if (argc != 3 && !bare) {
    std::fprintf(stderr,
                 "usage: signsheet [--bare] <folder with mdict.dct, .def, .wds> <out prefix>\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path source = fs::absolute(argv[bare ? 2 : 1]);
  std::string prefix = fs::absolute(argv[bare ? 3 : 2]).string();
  char pattern[] = "/tmp/signsheet-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  fs::path dir = pattern;
  for (const char* name : {"mdict.dct", "mdict.def", "mdict.wds"})
    fs::copy_file(source / name, dir / name);
  std::ofstream(dir / "hands.dct").close();
  fs::path previous = fs::current_path();
  fs::current_path(dir);

  kit::HeadlessHost host;
  kit::setHost(&host);
  kit::setVideoMode(16);
  fp::settings.handColor = 15;
  fp::readDataFiles();  // every file is there

  std::map<int, std::string> words;
  for (int w = 0; w < fp::wordCount; ++w) {
    std::string& list = words[fp::wordList[w].signNumber];
    list += (list.empty() ? "" : ", ") + std::string(fp::wordList[w].text);
  }
  int signs = fp::signLines.count;
  int perPage = kColumns * kRows;
  int status = 0;
  for (int first = 0; first < signs; first += perPage) {
    int sheetW = kColumns * (kCellW + 1) + 1, sheetH = kRows * (kCellH + 1) + 1;
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH, kRule);
    for (int k = 0; k < perPage && first + k < signs; ++k) {
      int s = first + k;
      int x = 1 + (k % kColumns) * (kCellW + 1), y = 1 + (k / kColumns) * (kCellH + 1);
      kit::setPage(0);
      kit::erasePage();
      kit::setWorld(fp::kDictionaryWorld.x1, fp::kDictionaryWorld.x2, fp::kDictionaryWorld.y1,
                    fp::kDictionaryWorld.y2);
      fp::drawShape(static_cast<int16_t>(s), 1);
      copy(&sheet, sheetW, x, y, kCropX, kCropY, kCropW, kCropH);

      kit::erasePage();
      kit::setColor(2);
      std::string label = std::to_string(s + 1) + (bare ? "" : "  " + words[s + 1]);
      kit::locateText(0, 0);
      kit::drawText(label.c_str(), static_cast<int>(label.size()));
      kit::setColor(15);
      const char* def = !bare && s < fp::definitionLines.count ? fp::definitionLines.line[s] : "";
      std::string text(def);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      auto rows = wrap(text, kCropW / 8 - 1);
      for (size_t r = 0; r < rows.size() && r + 1 < kTextRows; ++r) {
        kit::locateText(static_cast<int>(r + 1), 0);
        kit::drawText(rows[r].c_str(), static_cast<int>(rows[r].size()));
      }
      copy(&sheet, sheetW, x, y + kCropH, 0, 0, kCropW, kCellH - kCropH);
    }
    std::string path = prefix + "-" + std::to_string(first / perPage + 1) + ".png";
    if (!kit::writeIndexedPng(path, sheet.data(), sheetW, sheetH)) {
      std::fprintf(stderr, "signsheet: cannot write %s\n", path.c_str());
      status = 1;
    }
  }
  fp::releaseDataFiles();
  kit::setHost(nullptr);
  fs::current_path(previous);
  fs::remove_all(dir);
  return status;
}
