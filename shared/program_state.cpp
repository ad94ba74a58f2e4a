/*
 * Holds the shared screen state and message buffers; after resetSharedState, pointMessageLines
 * must run again before anything is formatted through messageLines, whose entries are then null.
 */
#include "shared/program_state.h"

#include <cstring>

#include "shared/settings.h"

namespace fp {

Screen screen;
char* messageLines[4];

namespace {
char messageBuffers[4][kMessageLineBytes];
}

void pointMessageLines() {
  for (int i = 0; i < 4; ++i) messageLines[i] = messageBuffers[i];
}

void resetSharedState() {
  screen = Screen{};
  settings = Settings{};
  std::memset(messageBuffers, 0, sizeof messageBuffers);
  for (char*& line : messageLines) line = nullptr;
}

}  // namespace fp
