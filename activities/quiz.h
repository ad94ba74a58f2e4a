// Quiz > Letters and Words.
#pragma once

#include <cstdint>

namespace fp {

constexpr int kQuizResultLineBytes = 50;
constexpr int kChoiceLineBytes = 25;
constexpr int kChoiceCount = 5;
extern char quizResultLines[4][kQuizResultLineBytes];

// Draws the five numbered choices of a word-quiz question, one of them the
// word `answerIndex` of the word list and the others any other word.
// Returns the number (1 to 5) of the line that holds the answer.
int16_t buildWordChoices(int16_t answerIndex);

}  // namespace fp
