// Pieces the activities share: the last key as a one-character text, the
// opening of their screen, the prompt line at the bottom of the work area,
// the ESC hint, ASCII case conversion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/limits.h"

namespace fp {

// The character of the last key read and a terminator, so that a key can be
// drawn or read as a text of its own.
extern char keyText[2];

// A prompt centred on x 320 with its bottom row on y 345. The x values are
// worked out once from the prompt's width and kept for every redraw, and
// the answers of the quizzes are centred between the same two.
struct PromptLine {
  const char* text;
  int x1;
  int x2;
};

PromptLine makePromptLine(const char* text);

// The opening of every activity's screen: no key read yet, the mouse
// hidden, the work area cleared, the hand colour current.
void openActivity();

// openActivity, then the prompt drawn at the bottom; returns it.
PromptLine openActivity(const char* promptText);

// "ESC to return." at the top left of the work area, in the current colour.
void drawEscHint();

// The kit's world window set to `window`.
void setWorldWindow(const WorldWindow& window);

// Draws the prompt's own text, or `other` in its place, in the current colour.
void drawPrompt(const PromptLine& prompt);
void drawInPromptPlace(const PromptLine& prompt, const char* other);

// Letters only; every other code comes back unchanged.
int asciiUpper(int c);
int asciiLower(int c);

// restoreRect of the strip y maxY - 40 .. maxY, which holds the prompt.
void clearBottomStrip();

// The activities' state as in a fresh process: the last key, the text being
// fingerspelled, the quiz results, the dictionary's list and the random
// sequence.
void resetActivities();

// "Can't find file: %s" in a buffer of `size` bytes. A path too long for it
// keeps its end, with "..." in front, so the text always fits.
void formatMissingFile(char* out, size_t size, const char* path);

}  // namespace fp
