// The learning activities: fingerspelling, the two quizzes, the dictionary.
// Each is a pull-down action: it takes over the work area and leaves it
// cleared with menusNeedRedraw set.
#pragma once

#include <cstdint>

namespace fp {

int16_t fingerspellLetters();
int16_t fingerspellTextFile();
int16_t letterQuiz();
int16_t wordQuiz();
int16_t browseDictionary();

}  // namespace fp
