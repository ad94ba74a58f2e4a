#include "activities/fingerspell.h"

#include <cstdio>
#include <cstring>

#include "activities/activities.h"
#include "activities/activity.h"
#include "app/state.h"
#include "data/limits.h"
#include "data/textfile.h"
#include "kit/kit.h"
#include "screen/font.h"
#include "screen/frame.h"
#include "signs/shape.h"

namespace fp {

char textBuffer[kTextBufferBytes];

namespace {

void setFingerspellWorld() {
  kit::setWorld(kFingerspellWorld.x1, kFingerspellWorld.x2, kFingerspellWorld.y1,
                kFingerspellWorld.y2);
}

// The shape of `c` for the hand in use: the right hand's shapes are stored
// under the upper-case codes, the left hand's under the lower-case ones.
int forHand(int c) { return settings.handSide == 1 ? asciiUpper(c) : asciiLower(c); }

// The same letter or digit twice in a row would show as one shape held for
// two steps, and HELLO would read as HELO. As signers do, the second of a pair
// slides a little toward the dominant side: the right hand, drawn as seen
// from the front, to the viewer's left; the left hand to the right. In a
// longer run every other one slides. Distances in world units.
constexpr double kDoubleSlide = 6;

bool isLetterOrDigit(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

class DoubleLetters {
 public:
  // Whether `shape`, the next one spelled, is drawn moved.
  bool moved(int shape) {
    moved_ = shape == previous_ && isLetterOrDigit(shape) && !moved_;
    previous_ = shape;
    return moved_;
  }

 private:
  int previous_ = -1;
  bool moved_ = false;
};

void drawHand(int shape, bool moved) {
  if (!moved) {
    drawShape(static_cast<int16_t>(shape), 0);
    return;
  }
  const double dx = settings.handSide == 1 ? kDoubleSlide : -kDoubleSlide;
  kit::setWorld(kFingerspellWorld.x1 + dx, kFingerspellWorld.x2 + dx, kFingerspellWorld.y1,
                kFingerspellWorld.y2);
  drawShape(static_cast<int16_t>(shape), 0);
  setFingerspellWorld();
}

}  // namespace

int16_t fingerspellLetters() {
  std::memset(keyText, 0, sizeof keyText);
  kit::mouseShow(0);
  clearWorkArea();
  const PromptLine prompt = makePromptLine("Type letter or digit, ESC to return.");
  kit::setColor(settings.handColor);
  drawPrompt(prompt);
  setFingerspellWorld();

  DoubleLetters doubles;
  for (;;) {
    unsigned char ascii = 0, extended = 0;
    kit::getKey(&ascii, &extended);
    clearWorkArea();
    drawPrompt(prompt);
    // The text beside the hand is upper case whichever hand spells.
    const int c = asciiUpper(ascii);
    keyText[0] = static_cast<char>(c);
    drawString(keyText, 550, 345);
    const int shape = forHand(c);
    drawHand(shape, doubles.moved(shape));
    if (ascii == 27) break;
  }

  clearWorkArea();
  screen.menusNeedRedraw = 1;
  return 1;
}

int16_t fingerspellTextFile() {
  kit::mouseShow(0);
  clearWorkArea();
  const PromptLine prompt = makePromptLine("ESC to return.");
  kit::setColor(settings.handColor);
  drawPrompt(prompt);
  setFingerspellWorld();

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
    // The box leaves the background colour selected; the prompt of the one
    // step over the empty text is drawn in the hand colour, as for an empty
    // file.
    kit::setColor(settings.handColor);
  }

  // Every character is held for the whole delay, the first always shown; a
  // key is noticed only once the delay is over and is left for the menu.
  DoubleLetters doubles;
  for (size_t i = 0;; ++i) {
    int c = static_cast<unsigned char>(textBuffer[i]);
    // Every byte from 128 up is the space, as control codes are: 128 itself
    // would otherwise reach the hand table's last line.
    if (c >= 128) c = ' ';
    clearWorkArea();
    drawPrompt(prompt);
    const int shape = forHand(c);
    drawHand(shape, doubles.moved(shape));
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
