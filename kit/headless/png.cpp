/*
 * Converts between flat arrays of colour indices, one byte per pixel, and palette PNG files by way
 * of libpng. The public functions own the file handle and the vectors, and pass pointers to an
 * inner function that makes the libpng calls. That function reports failure as false after freeing
 * its libpng structs, and the public one then closes the file whatever the outcome.
 */
#include "kit/headless/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "kit/host.h"

namespace kit {

namespace {

// libpng reports errors by longjmp; the functions that call setjmp hold no
// object with a destructor, and what they fill belongs to their callers.
bool writeRows(std::FILE* file, png_bytep* rows, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call returns here with a nonzero value, so this one branch cleans
  // up for all of them.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    // Entries are 0xRRGGBB and the cast keeps the low byte: 0x55AAFF gives 0x55, 0xAA and 0xFF.
    palette[i].red = static_cast<png_byte>(kEgaPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kEgaPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kEgaPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Reads the header into *width / *height, then, once the caller has made
// room (`prepare`), the rows.
struct ReadTarget {
  std::vector<uint8_t>* pixels;
  std::vector<png_bytep>* rows;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
};

bool readRows(std::FILE* file, ReadTarget* target) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  // Only in a palette image is a sample a colour index; the file's own palette is not compared
  // with the EGA one. A side of 65536 still passes, 65537 does not.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || depth > 8 || width == 0 ||
      height == 0 || width > 1u << 16 || height > 1u << 16) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Below 8 bits, one byte holds several pixels; unpacking yields the one byte per pixel that the
  // row spacing relies on. It must be requested before png_read_update_info.
  if (depth < 8) png_set_packing(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  target->width = width;
  target->height = height;
  // Sized in full before row pointers are taken, since a later resize could move the buffer and
  // leave them dangling.
  target->pixels->assign(static_cast<size_t>(width) * height, 0);
  target->rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    (*target->rows)[y] = target->pixels->data() + static_cast<size_t>(y) * width;
  }
  png_read_image(png, target->rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool writeIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows lie back to back: at width 640, row 2 starts at byte 1280.
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width);
  }
  const bool ok = writeRows(file, rows.data(), width, height);
  // The file is closed even when writing failed, and a failed close, such as a last flush to a
  // full disk, also gives false.
  return std::fclose(file) == 0 && ok;
}

bool readIndexedPng(const std::string& path, std::vector<uint8_t>* pixels, int* width,
                    int* height) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  // Decoding goes into locals, so a failed read leaves the caller's outputs untouched.
  std::vector<uint8_t> data;
  std::vector<png_bytep> rows;
  ReadTarget target{&data, &rows};
  const bool ok = readRows(file, &target);
  std::fclose(file);
  if (!ok) return false;
  *pixels = std::move(data);
  *width = static_cast<int>(target.width);
  *height = static_cast<int>(target.height);
  return true;
}

}  // namespace kit
