/*
 * Asks a yes/no question in a dialog the caller has already drawn, and builds the exit prompt on
 * it. askYesNo draws two buttons if there is a mouse, drops old input, then polls until one pass
 * gives an answer. Without a mouse only y, n and ESC count. With one, the chosen button flashes,
 * the mouse ends up hidden and the caller's colour is current again.
 */
#include "screen/prompts.h"

#include <cctype>
#include <initializer_list>
#include <utility>

#include "exits/exits.h"
#include "kit/kit.h"
#include "screen/font.h"
#include "screen/frame.h"
#include "screen/waits.h"
#include "shared/program_state.h"

namespace fp {

namespace {

// A button 51 pixels wide around its centre; its edges count as inside.
struct Button {
  int centre;
  int top;
  int bottom;
  const char* label;
  bool contains(int x, int y) const {
    return x >= centre - 25 && x <= centre + 25 && y >= top && y <= bottom;
  }
};

void drawButtonLabel(const Button& b) { drawCentred(b.label, b.centre, b.centre, b.bottom); }

// Both buttons with their labels and shadows, on the drawn dialog.
void drawButtons(const Button& yes, const Button& no) {
  kit::setColor(kit::kBlack);
  kit::setBoxDepth(1, 2);
  for (const Button* b : {&yes, &no})
    kit::drawBox(b->centre - 25, b->centre + 25, b->top, b->bottom);
  kit::setBoxDepth(1, 1);
  drawButtonLabel(yes);
  drawButtonLabel(no);
  kit::setColor(kit::kDarkGrey);
  for (const Button* b : {&yes, &no}) {
    kit::fillRect(b->centre - 23, b->centre + 27, b->bottom + 1, b->bottom + 2);
    kit::fillRect(b->centre + 26, b->centre + 27, b->top + 2, b->bottom);
  }
}

// One pass of the wait: 1 for yes, 0 for no, -1 while neither is given. A
// click on a button overrides a key read in the same pass.
int pollAnswer(bool mouse, const Button& yes, const Button& no) {
  kit::waitTicks(2);
  unsigned char ascii = 0, extended = 0;
  kit::pollKey(&ascii, &extended);
  int key = std::tolower(ascii);
  if (mouse) {
    int presses = 0, px = 0, py = 0;
    kit::mouseButtonPresses(1, &presses, &px, &py);
    if (presses > 0) {
      if (yes.contains(px, py)) key = 'y';
      if (no.contains(px, py)) key = 'n';
    }
  }
  if (key == 'y') return 1;
  if (key == 'n' || key == kit::kEsc) return 0;
  return -1;
}

// The chosen button inverted, then back, two ticks each.
void flashButton(const Button& chosen) {
  kit::mouseShow(0);
  for (const auto& [ground, ink] :
       {std::pair{kit::kBlack, kit::kWhite}, {kit::kWhite, kit::kBlack}}) {
    kit::setColor(ground);
    // The fill stays inside the outline at 25 pixels either side, so the frame survives; the
    // second pass puts back black on white.
    kit::fillRect(chosen.centre - 23, chosen.centre + 23, chosen.top + 1, chosen.bottom - 1);
    kit::setColor(ink);
    drawButtonLabel(chosen);
    kit::waitTicks(2);
  }
}

}  // namespace

int askYesNo(int x1, int x2, int y) {
  const int top = y - screen.fontHeight / 2 - 1;
  const int bottom = y + screen.fontHeight / 2 + 1;
  // The centres lie a quarter and three quarters across: for 210 to 430 they are 265 and 375, so
  // the buttons span 240 to 290 and 350 to 400.
  const Button yes{(3 * x1 + x2) / 4, top, bottom, "Yes"};
  const Button no{(x1 + 3 * x2) / 4, top, bottom, "No"};
  const bool mouse = screen.mousePresent != 0;
  int savedColour = 0;
  if (mouse) {
    savedColour = kit::getColor();
    drawButtons(yes, no);
    kit::mouseShow(1);
  }

  // Input left from before the question must go, or an earlier key press could answer it.
  flushInput();
  int answer;
  do {
    answer = pollAnswer(mouse, yes, no);
  } while (answer < 0);
  if (!mouse) return answer;

  flashButton(answer ? yes : no);
  kit::setColor(savedColour);
  return answer;
}

int16_t confirmExit() {
  kit::mouseShow(0);
  clearWorkArea();
  // Only a mouse brings buttons, which need two more text rows: 198 instead of 170 with the
  // 14-pixel font.
  const int y2 = screen.mousePresent ? 170 + 2 * screen.fontHeight : 170;
  drawDialogFrame(210, 430, 120, y2, "Exit");
  kit::setColor(kit::kBlack);
  drawCentred("Exit to DOS (y/n)?", 210, 430, 120 + textRows(3));
  if (askYesNo(210, 430, 120 + textRows(4))) shutdown();
  clearWorkArea();
  screen.menusNeedRedraw = 1;
  return 1;
}

}  // namespace fp
