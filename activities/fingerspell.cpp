#include "activities/fingerspell.h"

#include <cstdio>
#include <cstring>

#include "activities/actions.h"
#include "activities/common.h"
#include "data/limits.h"
#include "data/textfile.h"
#include "kit/kit.h"
#include "screen/font.h"
#include "screen/frame.h"
#include "screen/waits.h"
#include "shared/program_state.h"
#include "shared/settings.h"
#include "signs/shape.h"

namespace fp {

char textBuffer[kTextBufferBytes];

namespace {

// The shape of `c` for the hand in use: the right hand's shapes are stored
// under the upper-case codes, the left hand's under the lower-case ones.
int forHand(int c) { return settings.handSide == 1 ? asciiUpper(c) : asciiLower(c); }

}  // namespace

int16_t fingerspellLetters() {
  const PromptLine prompt = openActivity("Type letter or digit, ESC to return.");
  setWorldWindow(kFingerspellWorld);

  for (;;) {
    unsigned char ascii = 0, extended = 0;
    kit::getKey(&ascii, &extended);
    clearWorkArea();
    drawPrompt(prompt);
    // The text beside the hand is upper case whichever hand spells.
    const int c = asciiUpper(ascii);
    keyText[0] = static_cast<char>(c);
    drawString(keyText, 550, 345);
    drawShape(static_cast<int16_t>(forHand(c)), 0);
    if (ascii == kit::kEsc) break;
  }

  clearWorkArea();
  screen.menusNeedRedraw = 1;
  return 1;
}

int16_t fingerspellTextFile() {
  const PromptLine prompt = openActivity("ESC to return.");
  setWorldWindow(kFingerspellWorld);

  std::memset(textBuffer, 0, sizeof textBuffer);
  TextFile file;
  if (file.open(settings.textFile)) {
    file.readBlock(textBuffer, kTextBufferBytes - 1);
    file.close();
  } else {
    std::snprintf(messageLines[0], kMessageLineBytes, "Error");
    formatMissingFile(messageLines[1], kMessageLineBytes, settings.textFile);
    showMessageBox(150, 500, 100, messageLines, 2);
    waitKeyOrClick();
  }

  // Every character is held for the whole delay, the first always shown; a
  // key is noticed only once the delay is over and is left for the menu.
  for (size_t i = 0;; ++i) {
    const unsigned char c = static_cast<unsigned char>(textBuffer[i]);
    clearWorkArea();
    drawPrompt(prompt);
    drawShape(static_cast<int16_t>(forHand(c)), 0);
    kit::delayMs(settings.delayMs);
    if (textBuffer[i + 1] == '\0') break;
    if (kit::keyWaiting()) break;
  }

  kit::mouseShow(0);
  clearWorkArea();
  screen.menusNeedRedraw = 1;
  return 1;
}

}  // namespace fp
