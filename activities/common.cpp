/*
 * Opens an activity's screen, places its prompt and puts the activities' shared state back to its
 * start. makePromptLine measures a text once, and drawInPromptPlace reuses the resulting x span
 * for the prompt or for a text shown in its stead. openActivity and resetActivities both empty
 * keyText, which the activities fill as keys arrive.
 */
#include "activities/common.h"

#include <cstdio>
#include <cstring>

#include "activities/dictionary.h"
#include "activities/fingerspell.h"
#include "activities/quiz.h"
#include "activities/random.h"
#include "kit/kit.h"
#include "screen/font.h"
#include "screen/frame.h"
#include "shared/program_state.h"
#include "shared/settings.h"

namespace fp {

char keyText[2];

PromptLine makePromptLine(const char* text) {
  // x1 and x2 add up to 640 for every width, which keeps the span centred on 320: a width of 101
  // gives half 50, x1 268 and x2 372.
  const int half = stringWidth(text) / 2;
  return PromptLine{text, 318 - half, half + 322};
}

void openActivity() {
  std::memset(keyText, 0, sizeof keyText);
  kit::mouseShow(0);
  clearWorkArea();
  kit::setColor(settings.handColor);
}

PromptLine openActivity(const char* promptText) {
  openActivity();
  const PromptLine prompt = makePromptLine(promptText);
  drawPrompt(prompt);
  return prompt;
}

void drawEscHint() {
  kit::locateText(3, 3);
  kit::drawText("ESC to return.");
}

void setWorldWindow(const WorldWindow& window) {
  kit::setWorld(window.x1, window.x2, window.y1, window.y2);
}

void drawPrompt(const PromptLine& prompt) { drawInPromptPlace(prompt, prompt.text); }

void drawInPromptPlace(const PromptLine& prompt, const char* other) {
  drawCentred(other, prompt.x1, prompt.x2, 345);
}

int asciiUpper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

int asciiLower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

void clearBottomStrip() { kit::restoreRect(0, screen.maxX, screen.maxY - 40, screen.maxY); }

void resetActivities() {
  std::memset(keyText, 0, sizeof keyText);
  std::memset(textBuffer, 0, sizeof textBuffer);
  std::memset(quizResultLines, 0, sizeof quizResultLines);
  dictionaryList = ListBox{};
  // The generator's state also starts at 1, so the sequence repeats that of a new process.
  seedRandom(1);
}

void formatMissingFile(char* out, size_t size, const char* path) {
  static const char kLead[] = "Can't find file: ";
  static const char kEllipsis[] = "...";
  const size_t lead = sizeof kLead - 1;
  const size_t length = std::strlen(path);
  // Has to precede size - 1 below, which would wrap round for an unsigned zero.
  if (size == 0) return;
  if (lead + length < size) {
    std::snprintf(out, size, "%s%s", kLead, path);
    return;
  }
  // Room left for the path's end once the lead and the dots are in.
  const size_t room = size - 1 > lead + 3 ? size - 1 - lead - 3 : 0;
  // For size 40 and a 30-character path, room is 40 - 1 - 17 - 3 = 19: the path's last 19
  // characters follow the dots, making 39 characters and the terminator.
  std::snprintf(out, size, "%s%s%s", kLead, kEllipsis, path + length - room);
}

}  // namespace fp
