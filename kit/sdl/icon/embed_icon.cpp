// embed-icon <icon.png> <out.cpp>: the pixels of a square PNG icon as the
// C++ source of kit/sdl/window_icon.h, so that the desktop host carries its
// window icon without reading a picture at run time. Runs at build time.
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: embed-icon <icon.png> <out.cpp>\n");
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, argv[1]) == 0) {
    std::fprintf(stderr, "embed-icon: %s: %s\n", argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGBA;
  if (image.width != image.height || image.width == 0 || image.width > 1024) {
    std::fprintf(stderr, "embed-icon: %s: not a square icon\n", argv[1]);
    png_image_free(&image);
    return 1;
  }
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "embed-icon: %s: %s\n", argv[1], image.message);
    return 1;
  }

  std::string text =
      "// Made at build time by embed-icon from the program's icon; do not edit.\n"
      "#include \"kit/sdl/window_icon.h\"\n\n"
      "namespace kit::desktop {\n\n"
      "extern const int kWindowIconSize = " +
      std::to_string(image.width) +
      ";\n"
      "extern const uint8_t kWindowIconRgba[] = {";
  for (size_t i = 0; i < pixels.size(); ++i) {
    text += i % 16 == 0 ? "\n   " : "";
    text += " " + std::to_string(pixels[i]) + ",";
  }
  text += "\n};\n\n}  // namespace kit::desktop\n";

  const std::string temporary = std::string(argv[2]) + ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "embed-icon: cannot write %s\n", argv[2]);
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
