// What every fuzz target shares: a hard stop for a broken promise, and the
// headless kit host for the readers that draw.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "kit/headless/headless.h"
#include "kit/kit.h"

namespace fpfuzz {

// A broken promise of a reader: libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                                  \
  do {                                                                                         \
    if (!(condition)) {                                                                        \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)

// The headless host, installed once, in mode 16 with the program's pages.
inline kit::HeadlessHost& graphicsHost() {
  static kit::HeadlessHost* host = [] {
    auto* h = new kit::HeadlessHost();
    kit::setHost(h);
    kit::setVideoMode(16);
    kit::setHiddenPage(1);
    return h;
  }();
  return *host;
}

}  // namespace fpfuzz
