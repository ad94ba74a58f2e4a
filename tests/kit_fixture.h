// A fresh kit on a headless host in graphics mode, for the kit's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/headless/headless.h"
#include "kit/host.h"
#include "kit/kit.h"

namespace kittest {

class KitTest : public ::testing::Test {
 protected:
  explicit KitTest(kit::HeadlessOptions options = {}) : host_(options) {}
  void SetUp() override {
    kit::setHost(&host_);
    kit::setVideoMode(kit::kGraphicsMode);
  }
  void TearDown() override { kit::setHost(nullptr); }

  static uint8_t pixel(int page, int x, int y) {
    return kit::pagePixels(page)[y * kit::kPageWidth + x];
  }
  static uint8_t pixel(int x, int y) { return pixel(kit::activePage(), x, y); }
  static std::vector<uint8_t> page(int p) {
    const uint8_t* px = kit::pagePixels(p);
    return {px, px + kit::kPageWidth * kit::kPageHeight};
  }
  // Fills page `p` with colour `c`, leaving the kit's state alone.
  static void paint(int p, uint8_t c) {
    std::memset(kit::mutablePagePixels(p), c, kit::kPageWidth * kit::kPageHeight);
  }
  // Pixels of page `p` with colour `c`.
  static int count(int p, uint8_t c) {
    int n = 0;
    for (int i = 0; i < kit::kPageWidth * kit::kPageHeight; ++i) n += kit::pagePixels(p)[i] == c;
    return n;
  }

  kit::HeadlessHost host_;
};

}  // namespace kittest
