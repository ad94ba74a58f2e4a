/*
 * Starts the program, runs its menu bar and ends it. main resets the state, sets up the screen,
 * loads the font and the data tables, then hands control to runMenuBar. When that returns, or when
 * the kit runs the close hook, shutdown saves the settings and exits. A start that fails leaves
 * through fatalExit instead, which does not write the settings.
 */
#include "app/main.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "app/settings.h"
#include "app/shell.h"
#include "app/state.h"
#include "data/tables.h"
#include "info/viewer.h"
#include "kit/kit.h"
#include "menus/menu.h"
#include "screen/font.h"
#include "screen/frame.h"

namespace fp {

Screen screen;
Settings settings;
// Null after resetProgramState; main points each entry at its own buffer before the menu runs,
// since the activities print their messages straight through these pointers.
char* messageLines[4];

namespace {
char messageBuffers[4][kMessageLineBytes];
}

void resetProgramState() {
  releaseDataFiles();
  releaseFont();
  releaseDocument();
  screen = Screen{};
  settings = Settings{};
  std::memset(messageBuffers, 0, sizeof messageBuffers);
  for (char*& line : messageLines) line = nullptr;
  std::memset(wordList, 0, sizeof wordList);
  wordCount = 0;
}

int fileExists(const char* path) {
  struct stat info;
  return stat(kit::findFile(path).c_str(), &info) == 0 ? 1 : 0;
}

void initMouse() {
  // Zero or less means no mouse: the limits and the position are then left untouched.
  if (kit::mouseInit() <= 0) {
    screen.mousePresent = 0;
    return;
  }
  screen.mousePresent = 1;
  kit::mouseLimits(6, screen.maxX - 5, 0, screen.maxY);
  screen.mouseX = static_cast<int16_t>(screen.maxX / 2);
  screen.mouseY = static_cast<int16_t>(screen.maxY / 2);
  kit::mouseMoveTo(screen.mouseX, screen.mouseY);
  kit::mouseShow(1);
}

void initGraphics() {
  // Read before the mode changes or a check can fail, because fatalExit and shutdown both restore
  // it.
  screen.startMode = static_cast<int16_t>(kit::getVideoMode());
  if (kit::testMode(16, 2) == 0) fatalExit("This program requires EGA/VGA graphics.\n");
  kit::setVideoMode(16);
  kit::setHiddenPage(1);
  screen.visualPage = 0;
  screen.hiddenPage = 1;
  // The size is read after the mode switch and before initMouse, which works out the pointer's
  // limits and centre from it.
  screen.maxX = static_cast<int16_t>(kit::getMaxX());
  screen.maxY = static_cast<int16_t>(kit::getMaxY());
  initMouse();
  screen.menusNeedRedraw = 1;
  screen.lastMenuItem = 0;
  kit::initWorld();
  // Zero means that the file could not be opened; a file without a whole record has already been
  // given the defaults by readSettings.
  if (loadSettings() == 0) defaultSettings();
}

void fatalExit(const char* message) {
  releaseDataFiles();
  kit::setVideoMode(screen.startMode);
  kit::resetScreen();
  std::fputs("\n", stdout);
  std::fputs(message, stdout);
  std::fflush(stdout);
  kit::showFatalMessage(message);
  kit::exitProcess(0);
}

// The start-up's call keeps its name and its promise never to return on a
// failure; the reading lives in data/, which only reports what failed, since
// ending the program belongs here.
int loadDataFiles() {
  // fatalExit never returns, so a failing case cannot run on into the next one.
  switch (readDataFiles()) {
    case DataFailure::none:
      break;
    case DataFailure::handPool:
      fatalExit("1.This program requires 384K of free memory.\n");
    case DataFailure::handsFile:
      fatalExit("File hands.dct is missing.\n");
    case DataFailure::signPool1:
      fatalExit("2.This program requires 384K of free memory.\n");
    case DataFailure::signPool2:
      fatalExit("3.This program requires 384K of free memory.\n");
    case DataFailure::signsFile:
      fatalExit("File mdict.dct is missing.\n");
    case DataFailure::definitionPool:
      // The fourth says "of memory", not "of free memory".
      fatalExit("4.This program requires 384K of memory.\n");
    case DataFailure::definitionsFile:
      fatalExit("File mdict.def is missing.\n");
    case DataFailure::wordsFile:
      fatalExit("File mdict.wds is missing.\n");
  }
  return 1;
}

void shutdown() {
  kit::setVideoMode(screen.startMode);
  kit::resetScreen();
  releaseDataFiles();
  // Saving comes before exitProcess, which does not return.
  saveSettings();
  std::fflush(stdout);
  kit::exitProcess(0);
}

void main() {
  resetProgramState();
  kit::setCloseHook(shutdown);
  initGraphics();
  kit::mouseShow(0);
  loadFont();
  kit::setPage(screen.visualPage);
  kit::locateText(5, 5);
  kit::drawText("Loading files, please wait...", 30);
  loadDataFiles();
  for (int i = 0; i < 4; ++i) messageLines[i] = messageBuffers[i];
  drawMainFrame(0);
  kit::mouseShow(0);
  kit::restoreRect(0, 639, 0, 349);
  kit::mouseShow(1);
  runMenuBar(menuBarTable, kMenuTitles, 0);
  shutdown();
}

}  // namespace fp
