// The window's icon: the program's icon of the desktop's menus (our hand
// shape of the letter A, packaging/icons/), its pixels built into the host so
// that the program reads no picture file and needs no PNG reader.
#pragma once

#include <cstdint>

namespace kit::desktop {

// Width and height in pixels.
extern const int kWindowIconSize;
// kWindowIconSize * kWindowIconSize pixels, row by row from the top, each
// four bytes R, G, B, A.
extern const uint8_t kWindowIconRgba[];

}  // namespace kit::desktop
