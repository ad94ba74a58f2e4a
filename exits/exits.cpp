/*
 * Both exits restore the start video mode and free the text pools, but only shutdown saves the
 * settings.
 */
#include "exits/exits.h"

#include <cstdio>

#include "data/tables.h"
#include "kit/kit.h"
#include "shared/program_state.h"
#include "shared/settings.h"

namespace fp {

void fatalExit(const char* message) {
  // The pools go first, so message must not point into one.
  releaseDataFiles();
  kit::setVideoMode(screen.startMode);
  kit::resetScreen();
  std::fputs("\n", stdout);
  std::fputs(message, stdout);
  std::fflush(stdout);
  kit::showFatalMessage(message);
  kit::exitProcess(0);
}

void shutdown() {
  kit::setVideoMode(screen.startMode);
  kit::resetScreen();
  releaseDataFiles();
  saveSettings();
  std::fflush(stdout);
  kit::exitProcess(0);
}

}  // namespace fp
