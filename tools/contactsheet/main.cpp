// contactsheet <hands.dct> <sheet.png> [shapes]: draws every hand shape
// through the program's own renderer in the fingerspelling window, right and
// left hand side by side for each letter, each digit once, labelled, on one
// sheet. `shapes` (for instance "AEMNS5") limits the sheet to those. With a
// leading "+" only the right hands are drawn; with a leading "#" the right
// hands are drawn in the order given, each cell numbered instead of named,
// for a blind reading.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/state.h"
#include "data/tables.h"
#include "kit/headless/headless.h"
#include "kit/headless/png.h"
#include "kit/host.h"
#include "kit/kit.h"
#include "signs/shape.h"
#include "tools/common/loaded_data.h"

namespace {

// The part of the page the hand shapes may use, with a margin.
constexpr int kCellX = 120, kCellY = 24, kCellW = 472, kCellH = 316;
constexpr uint8_t kPaper = 15, kInk = 0, kLabel = 1, kRule = 7;

struct Cell {
  int code;
  std::string label;
};

// Draws `cell` on the page and copies it into the sheet at (x, y): lines
// dark on white, the label in blue, the box the shapes must keep to in grey.
void drawCell(const Cell& cell, std::vector<uint8_t>* sheet, int sheetW, int x, int y) {
  kit::setPage(0);
  kit::erasePage();
  kit::setWorld(fp::kFingerspellWorld.x1, fp::kFingerspellWorld.x2, fp::kFingerspellWorld.y1,
                fp::kFingerspellWorld.y2);
  fp::drawShape(static_cast<int16_t>(cell.code), 0);
  kit::setColor(2);
  kit::locateText(2, 16);
  kit::drawText(cell.label.c_str(), static_cast<int>(cell.label.size()));
  int bx1, by1, bx2, by2;
  kit::worldToScreen(-9, 50, &bx1, &by1);
  kit::worldToScreen(49, -9, &bx2, &by2);
  const uint8_t* page = kit::pagePixels(0);
  for (int r = 0; r < kCellH; ++r)
    for (int c = 0; c < kCellW; ++c) {
      int px = kCellX + c, py = kCellY + r;
      uint8_t v = page[py * kit::kPageWidth + px];
      uint8_t out = v == 0 ? kPaper : v == 2 ? kLabel : kInk;
      bool rule = ((px == bx1 || px == bx2) && py >= by1 && py <= by2) ||
                  ((py == by1 || py == by2) && px >= bx1 && px <= bx2);
      if (out == kPaper && rule && (px + py) % 4 == 0) out = kRule;
      if (r == 0 || c == 0) out = kRule;
      (*sheet)[(y + r) * sheetW + x + c] = out;
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: contactsheet <hands.dct> <sheet.png> [shapes]\n");
    return 2;
  }
  std::string only = argc > 3 ? argv[3] : "";
  // A leading "+" draws the right hands only, four to a row, for a closer look.
  bool rightOnly = !only.empty() && (only[0] == '+' || only[0] == '#');
  bool numbered = !only.empty() && only[0] == '#';
  auto wanted = [&](char c) { return only.empty() || only.find(c) != std::string::npos; };
  std::vector<std::vector<Cell>> rows;  // each entry: one letter pair or one digit
  std::vector<std::vector<Cell>> groups;
  for (size_t i = 1; numbered && i < only.size(); ++i)
    groups.push_back({{only[i], std::to_string(groups.size() + 1)}});
  for (char c = 'A'; c <= 'Z' && !numbered; ++c)
    if (wanted(c) && rightOnly)
      groups.push_back({{c, std::string(1, c) + " right"}});
    else if (wanted(c))
      groups.push_back({{c, std::string(1, c) + " right"},
                        {c + 32, std::string(1, static_cast<char>(c + 32)) + " left"}});
  for (char c = '0'; c <= '9' && rightOnly && !numbered; ++c)
    if (wanted(c)) groups.push_back({{c, std::string(1, c)}});
  for (char c = '0'; c <= '9' && !rightOnly; c += 2) {
    std::vector<Cell> g;
    for (char d = c; d <= c + 1; ++d)
      if (wanted(d)) g.push_back({d, std::string(1, d)});
    if (!g.empty()) groups.push_back(g);
  }
  int kPairsPerRow = std::min<int>(4, static_cast<int>(groups.size()));
  int columns = kPairsPerRow * (rightOnly ? 1 : 2);
  int rowsCount = static_cast<int>((groups.size() + kPairsPerRow - 1) / kPairsPerRow);
  int sheetW = columns * kCellW + 1, sheetH = rowsCount * kCellH + 1;
  std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH, kRule);

  namespace fs = std::filesystem;
  fs::path out = fs::absolute(argv[2]);
  {
    fptools::LoadedData data({{"hands.dct", argv[1]}}, 15);
    if (!data.ok()) return 1;
    for (size_t g = 0; g < groups.size(); ++g)
      for (size_t k = 0; k < groups[g].size(); ++k) {
        int col = static_cast<int>(g % kPairsPerRow) * (rightOnly ? 1 : 2) + static_cast<int>(k);
        int row = static_cast<int>(g / kPairsPerRow);
        drawCell(groups[g][k], &sheet, sheetW, col * kCellW, row * kCellH);
      }
  }
  if (!kit::writeIndexedPng(out.string(), sheet.data(), sheetW, sheetH)) {
    std::fprintf(stderr, "contactsheet: cannot write %s\n", out.string().c_str());
    return 1;
  }
  return 0;
}
