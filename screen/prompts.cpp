#include "screen/prompts.h"

#include <cctype>
#include <initializer_list>

#include "exits/exits.h"
#include "kit/kit.h"
#include "screen/font.h"
#include "screen/frame.h"
#include "screen/waits.h"
#include "shared/program_state.h"

namespace fp {

namespace {

struct Button {
  int centre;
  int top;
  int bottom;
  bool contains(int x, int y) const {
    return x >= centre - 25 && x <= centre + 25 && y >= top && y <= bottom;
  }
};

void drawButtonLabel(const char* label, const Button& b) {
  drawCentred(label, b.centre, b.centre, b.bottom);
}

}  // namespace

int askYesNo(int x1, int x2, int y) {
  const int top = y - screen.fontHeight / 2 - 1;
  const int bottom = y + screen.fontHeight / 2 + 1;
  const Button yes{(3 * x1 + x2) / 4, top, bottom};
  const Button no{(x1 + 3 * x2) / 4, top, bottom};
  const bool mouse = screen.mousePresent != 0;
  int savedColour = 0;

  if (mouse) {
    savedColour = kit::getColor();
    kit::setColor(0);
    kit::setBoxDepth(1, 2);
    kit::drawBox(yes.centre - 25, yes.centre + 25, top, bottom);
    kit::drawBox(no.centre - 25, no.centre + 25, top, bottom);
    kit::setBoxDepth(1, 1);
    drawButtonLabel("Yes", yes);
    drawButtonLabel("No", no);
    kit::setColor(8);
    for (const Button* b : {&yes, &no}) {
      kit::fillRect(b->centre - 23, b->centre + 27, bottom + 1, bottom + 2);
      kit::fillRect(b->centre + 26, b->centre + 27, top + 2, bottom);
    }
    kit::mouseShow(1);
  }

  flushInput();
  int answer;
  for (;;) {
    kit::waitTicks(2);
    unsigned char ascii = 0, extended = 0;
    kit::pollKey(&ascii, &extended);
    int key = std::tolower(ascii);
    if (mouse) {
      int presses = 0, px = 0, py = 0;
      kit::mouseButtonPresses(1, &presses, &px, &py);
      // A click overrides a key read in the same pass.
      if (presses > 0) {
        if (yes.contains(px, py)) key = 'y';
        if (no.contains(px, py)) key = 'n';
      }
    }
    if (key == 'y') {
      answer = 1;
      break;
    }
    if (key == 'n' || key == 27) {
      answer = 0;
      break;
    }
  }
  if (!mouse) return answer;

  // Flash the chosen button: inverted, then back.
  const Button& chosen = answer ? yes : no;
  const char* label = answer ? "Yes" : "No";
  kit::mouseShow(0);
  kit::setColor(0);
  kit::fillRect(chosen.centre - 23, chosen.centre + 23, top + 1, bottom - 1);
  kit::setColor(15);
  drawButtonLabel(label, chosen);
  kit::waitTicks(2);
  kit::setColor(15);
  kit::fillRect(chosen.centre - 23, chosen.centre + 23, top + 1, bottom - 1);
  kit::setColor(0);
  drawButtonLabel(label, chosen);
  kit::waitTicks(2);
  kit::setColor(savedColour);
  return answer;
}

int16_t confirmExit() {
  kit::mouseShow(0);
  clearWorkArea();
  const int y2 = screen.mousePresent ? 170 + 2 * screen.fontHeight : 170;
  drawDialogFrame(210, 430, 120, y2, "Exit");
  kit::setColor(0);
  drawCentred("Exit to DOS (y/n)?", 210, 430, 120 + textRows(3));
  if (askYesNo(210, 430, 120 + textRows(4))) shutdown();
  clearWorkArea();
  screen.menusNeedRedraw = 1;
  return 1;
}

}  // namespace fp
