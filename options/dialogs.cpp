// The six option dialogs of the Options menu. Each changes one setting,
// which every later activity uses at once; palvrd.ini is written with it at
// once too, not only at the orderly exit.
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
  kit::setColor(kit::kBlack);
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
    if (ascii == '1' || ascii == '2' || ascii == kit::kEsc) return ascii;
  }
}

// Writes a setting the user chose and palvrd.ini with it at once, so that
// a program killed later (or a browser tab closed) keeps the choice.
void changeSetting(int16_t* field, int16_t value) {
  *field = value;
  saveSettings();
}

// Hand Color, Back Color and Error/Beep compose the main screen again in
// the current colours, whatever key closed them, so that clearing the work
// area shows the new background at once; the menu bar on the visual page
// keeps its look.
void recomposeMainScreen() {
  drawMainFrame(0);
  kit::mouseShow(0);
}

// A dialog that sets `field` to `first` on 1 and `second` on 2.
struct KeyDialog {
  int right;
  const char* title;
  const char* question;
  const char* choices;
  int16_t Settings::*field;
  int16_t first;
  int16_t second;
  bool recomposes;
};

int16_t runKeyDialog(const KeyDialog& dialog) {
  openDialog(dialog.right, kKeyDialogBottom, dialog.title, dialog.question, 5, dialog.choices, 7);
  const unsigned char key = pickOneOrTwo();
  if (key == '1') changeSetting(&(settings.*dialog.field), dialog.first);
  if (key == '2') changeSetting(&(settings.*dialog.field), dialog.second);
  if (dialog.recomposes) recomposeMainScreen();
  closeDialog();
  return 1;
}

}  // namespace

int16_t chooseTextFile() {
  openDialog(kRight, kTypingDialogBottom, "TextFile", "Enter filename:", 6, "<enter> when done", 8);
  char field[65];
  std::memcpy(field, settings.textFile, sizeof field);
  field[sizeof field - 1] = '\0';
  // Whether the file exists shows only when it is fingerspelled.
  if (editLine(12, 28, field, 24, kit::kBlack, 0) == kit::kEnter) {
    std::memcpy(settings.textFile, field, sizeof settings.textFile);
    saveSettings();
  }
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
    key = editLine(12, 37, field, 4, kit::kBlack, 1);
    delay = key == kit::kEsc ? static_cast<float>(settings.delayMs) : delayFromText(field);
  } while (!delayInRange(delay));
  if (key == kit::kEnter) changeSetting(&settings.delayMs, static_cast<int16_t>(delay));
  closeDialog();
  return 1;
}

// The four key dialogs differ only in their texts, their field and whether
// they compose the main screen again, so one body serves them all; these
// are the menu's entries.
int16_t chooseHands() {
  return runKeyDialog({475, "Hands", "For letters use:", "1. Right Hands   2. Left Hands",
                       &Settings::handSide, 1, 2, false});
}

int16_t chooseHandColor() {
  return runKeyDialog({kRight, "Hand Color", "Pick color, ESC to return", "1. Yellow  2. White",
                       &Settings::handColor, kit::kYellow, kit::kWhite, true});
}

int16_t chooseBackColor() {
  return runKeyDialog({kRight, "Background Color", "Pick color, ESC to return", "1. Blue  2. Black",
                       &Settings::backColor, kit::kBlue, kit::kBlack, true});
}

int16_t chooseErrorBeep() {
  return runKeyDialog({kRight, "Error / Beep", "Beep on error during quiz?", "1. Yes  2. No",
                       &Settings::errorBeep, 1, 2, true});
}

}  // namespace fp
