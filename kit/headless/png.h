// PNG files of pages: 8-bit indexed colour with the EGA palette, each pixel's
// value its colour index. Used by the replay harness, the tools and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// Writes `width` x `height` colour indices (row by row) as a non-interlaced
// 8-bit indexed PNG with the 16-colour EGA palette. Returns false on failure.
bool writeIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height);

// Reads an 8-bit indexed PNG back into colour indices. Returns false when the
// file is missing or not such a PNG.
bool readIndexedPng(const std::string& path, std::vector<uint8_t>* pixels, int* width, int* height);

}  // namespace kit
