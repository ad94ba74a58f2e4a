// The fixed furniture of the screen: the main frame, dialog frames and
// message boxes.
#pragma once

#include <cstdint>

namespace fp {

// Composes the empty main screen on the hidden page with title `selected`
// highlighted. Returns with the visual page active and untouched.
void drawMainFrame(int selected);

// A white box with a title bar and a drop shadow, on the active page; it
// covers x1..x2+3 by y1..y2+2. Returns with colour 8 current.
void drawDialogFrame(int x1, int x2, int y1, int y2, const char* title);

// Shows a message box: lines[0] is the title, lines[1..count-1] the body.
// Composed on the hidden page and shown in one copy; does not wait.
void showMessageBox(int x1, int x2, int y1, const char* const* lines, int count);

// restoreRect of the work area onto the active page.
void clearWorkArea();

}  // namespace fp
