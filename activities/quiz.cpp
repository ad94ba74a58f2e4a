#include "activities/quiz.h"

#include <cstdio>
#include <cstdlib>

#include "activities/actions.h"
#include "activities/common.h"
#include "activities/random.h"
#include "data/tables.h"
#include "kit/kit.h"
#include "screen/font.h"
#include "screen/frame.h"
#include "screen/waits.h"
#include "shared/program_state.h"
#include "shared/settings.h"
#include "signs/shape.h"

namespace fp {

char quizResultLines[4][kQuizResultLineBytes];

namespace {

constexpr int kChoiceY[kChoiceCount] = {125, 155, 185, 215, 245};

struct Tally {
  int16_t asked = 0;
  int16_t correct = 0;
  int16_t wrong = 0;
};

void seedFromClock() { seedRandom(static_cast<uint16_t>(kit::clockSeconds() & 0xFFFF)); }

// The question's frame: the prompt at the bottom, "ESC to return." at the top.
void drawQuestionFrame(const PromptLine& prompt) {
  clearWorkArea();
  drawPrompt(prompt);
  drawEscHint();
}

// "Correct!" or "Try again." where the prompt was, with the bell on a wrong
// answer when the user asked for it, then the pause before the next question.
void answer(const PromptLine& prompt, bool right, Tally* tally) {
  ++tally->asked;
  if (right) {
    drawInPromptPlace(prompt, "Correct!");
    ++tally->correct;
  } else {
    drawInPromptPlace(prompt, "Try again.");
    ++tally->wrong;
    if (settings.errorBeep == 1) kit::bell();
  }
  kit::delayMs(settings.delayMs);
}

void showResults(const char* countLine, const Tally& tally) {
  std::snprintf(quizResultLines[0], kQuizResultLineBytes, "Quiz Results");
  std::snprintf(quizResultLines[1], kQuizResultLineBytes, "%s  %d", countLine, tally.asked);
  std::snprintf(quizResultLines[2], kQuizResultLineBytes, "Total number of correct answers  %d",
                tally.correct);
  std::snprintf(quizResultLines[3], kQuizResultLineBytes, "Total number of wrong answers  %d",
                tally.wrong);
  const char* table[4] = {quizResultLines[0], quizResultLines[1], quizResultLines[2],
                          quizResultLines[3]};
  showMessageBox(175, 500, 100, table, 4);
  waitKeyOrClick();
}

void finish() {
  clearWorkArea();
  screen.menusNeedRedraw = 1;
  kit::mouseShow(1);
}

// A word can be asked about when its sign number names a loaded drawing.
bool hasDrawing(const WordEntry& word) {
  return word.signNumber >= 1 && word.signNumber <= signLines.count;
}

}  // namespace

int16_t letterQuiz() {
  Tally tally;
  const PromptLine prompt = openActivity("What letter is this?");
  setWorldWindow(kLetterQuizWorld);
  seedFromClock();

  for (;;) {
    const int letter = randomBelow(26) + (settings.handSide == 1 ? 'A' : 'a');
    drawQuestionFrame(prompt);
    drawShape(static_cast<int16_t>(letter), 0);
    unsigned char ascii = 0, extended = 0;
    kit::getKey(&ascii, &extended);
    // Either case of the letter is right.
    const int c = settings.handSide == 1 ? asciiUpper(ascii) : asciiLower(ascii);
    keyText[0] = static_cast<char>(c);
    clearBottomStrip();
    if (c == kit::kEsc) break;
    answer(prompt, c == letter, &tally);
  }

  clearWorkArea();
  screen.menusNeedRedraw = 1;
  showResults("Total number of letters", tally);
  finish();
  return 1;
}

int16_t buildWordChoices(int16_t answerIndex) {
  char choiceLines[kChoiceCount][kChoiceLineBytes];
  for (int i = 0; i < kChoiceCount; ++i) {
    std::snprintf(choiceLines[i], kChoiceLineBytes, "%d. ", i + 1);
    int d;
    do {
      d = randomBelow(wordCount);
    } while (d == answerIndex);
    std::snprintf(choiceLines[i] + 3, kChoiceLineBytes - 3, "%s", wordList[d].text);
  }
  const int slot = randomBelow(kChoiceCount);
  std::snprintf(choiceLines[slot] + 3, kChoiceLineBytes - 3, "%s", wordList[answerIndex].text);
  for (int i = 0; i < kChoiceCount; ++i) drawString(choiceLines[i], 30, kChoiceY[i]);
  return static_cast<int16_t>(slot + 1);
}

int16_t wordQuiz() {
  Tally tally;
  const PromptLine prompt = openActivity("What word is this (1-5) ?");

  // Only words with a drawing are asked; the wrong choices may be any
  // other word, so two words at least are needed.
  static int16_t askable[kWordListCapacity];
  int askableCount = 0;
  for (int i = 0; i < wordCount; ++i) {
    if (hasDrawing(wordList[i])) askable[askableCount++] = static_cast<int16_t>(i);
  }
  if (wordCount < 2 || askableCount == 0) {
    std::snprintf(messageLines[0], kMessageLineBytes, "Word Quiz");
    std::snprintf(messageLines[1], kMessageLineBytes, "%s",
                  wordCount < 2 ? "The word list needs two words or more."
                                : "No word of the list has a sign drawing.");
    clearWorkArea();
    showMessageBox(150, 500, 100, messageLines, 2);
    waitKeyOrClick();
    finish();
    return 1;
  }

  setWorldWindow(kWordQuizWorld);
  seedFromClock();

  for (;;) {
    const int16_t word = askable[randomBelow(askableCount)];
    drawQuestionFrame(prompt);
    drawShape(static_cast<int16_t>(wordList[word].signNumber - 1), 1);
    const int16_t right = buildWordChoices(word);
    // Only 1 to 5 and ESC end the wait; other keys do nothing.
    int number = 0;
    for (;;) {
      unsigned char ascii = 0, extended = 0;
      kit::getKey(&ascii, &extended);
      keyText[0] = static_cast<char>(ascii);
      if (ascii == kit::kEsc) break;
      number = std::atoi(keyText);
      if (number >= 1 && number <= 5) break;
    }
    clearBottomStrip();
    if (keyText[0] == kit::kEsc) break;
    answer(prompt, number == right, &tally);
  }

  clearWorkArea();
  showResults("Total number of words", tally);
  finish();
  return 1;
}

}  // namespace fp
