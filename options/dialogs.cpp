// The six option dialogs of the Options menu. Each changes one setting,
// which every later activity uses at once and palvrd.ini keeps at exit.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "options/delay.h"
#include "options/options.h"
#include "screen/font.h"
#include "screen/frame.h"
#include "shared/program_state.h"
#include "shared/settings.h"
#include "widgets/lineedit.h"

namespace fp {

namespace {

constexpr int kLeft = 210;
constexpr int kRight = 430;
constexpr int kTop = 120;

// The frame holds all three lines with or without a mouse: the last one
// stands at 7 rows (key dialogs) or 8 rows (typing dialogs) below the top.
constexpr int kKeyDialogBottom = 195;
constexpr int kTypingDialogBottom = 215;

void openDialog(int right, int bottom, const char* title, const char* first, int secondRows,
                const char* second, int thirdRows) {
  kit::mouseShow(0);
  clearWorkArea();
  drawDialogFrame(kLeft, right, kTop, bottom + 2 * screen.fontHeight, title);
  kit::setColor(0);
  drawCentred(first, kLeft, right, kTop + textRows(3));
  drawCentred(second, kLeft, right, kTop + textRows(secondRows));
  drawCentred("ESC to cancel", kLeft, right, kTop + textRows(thirdRows));
}

void closeDialog() {
  clearWorkArea();
  screen.menusNeedRedraw = 1;
}

// Waits for 1, 2 or ESC, ignoring every other key; returns its character.
unsigned char pickOneOrTwo() {
  for (;;) {
    unsigned char ascii = 0, extended = 0;
    kit::getKey(&ascii, &extended);
    if (ascii == '1' || ascii == '2' || ascii == 27) return ascii;
  }
}

// A dialog that sets `field` to `first` on 1 and `second` on 2.
void chooseByKey(int right, const char* title, const char* question, const char* choices,
                 int16_t* field, int16_t first, int16_t second) {
  openDialog(right, kKeyDialogBottom, title, question, 5, choices, 7);
  unsigned char key = pickOneOrTwo();
  if (key == '1') *field = first;
  if (key == '2') *field = second;
}

// The colour dialogs compose the main screen again in the current colours,
// whatever key closed them, so that clearing the work area shows the new
// background at once; the menu bar on the visual page keeps its look.
void recomposeMainScreen() {
  drawMainFrame(0);
  kit::mouseShow(0);
}

}  // namespace

int16_t chooseTextFile() {
  openDialog(kRight, kTypingDialogBottom, "TextFile", "Enter filename:", 6, "<enter> when done", 8);
  char field[65];
  std::memcpy(field, settings.textFile, sizeof field);
  field[sizeof field - 1] = '\0';
  // Whether the file exists shows only when it is fingerspelled.
  if (editLine(12, 28, field, 24, 0, 0) == 13) {
    std::memcpy(settings.textFile, field, sizeof settings.textFile);
  }
  closeDialog();
  return 1;
}

int16_t chooseHands() {
  chooseByKey(475, "Hands", "For letters use:", "1. Right Hands   2. Left Hands",
              &settings.handSide, 1, 2);
  closeDialog();
  return 1;
}

int16_t chooseDelay() {
  openDialog(kRight, kTypingDialogBottom, "Delay Time", "Enter time (.01 - 15):", 6,
             "<enter> when done", 8);
  char field[16];
  formatDelaySeconds(settings.delayMs, field, sizeof field);
  int16_t key;
  float delay;
  // A delay out of range, even a stored one with ESC, sends the user back
  // to the field with the text as typed.
  do {
    key = editLine(12, 37, field, 4, 0, 1);
    delay = key == 27 ? static_cast<float>(settings.delayMs) : delayFromText(field);
  } while (!delayInRange(delay));
  if (key == 13) settings.delayMs = static_cast<int16_t>(delay);
  closeDialog();
  return 1;
}

int16_t chooseHandColor() {
  chooseByKey(kRight, "Hand Color", "Pick color, ESC to return", "1. Yellow  2. White",
              &settings.handColor, 14, 15);
  recomposeMainScreen();
  closeDialog();
  return 1;
}

int16_t chooseBackColor() {
  chooseByKey(kRight, "Background Color", "Pick color, ESC to return", "1. Blue  2. Black",
              &settings.backColor, 1, 0);
  recomposeMainScreen();
  closeDialog();
  return 1;
}

int16_t chooseErrorBeep() {
  chooseByKey(kRight, "Error / Beep", "Beep on error during quiz?", "1. Yes  2. No",
              &settings.errorBeep, 1, 2);
  recomposeMainScreen();
  closeDialog();
  return 1;
}

}  // namespace fp
