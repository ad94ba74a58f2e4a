/*
 * Brings the program to a known state and readies the machine. resetProgramState resets the layers
 * one after another; initGraphics switches the video mode, records the screen's size, starts the
 * mouse and loads the settings. initMouse depends on that size, so screen.maxX and screen.maxY
 * must be set before it is called.
 */
#include "app/startup.h"

#include "activities/common.h"
#include "data/tables.h"
#include "exits/exits.h"
#include "info/viewer.h"
#include "kit/kit.h"
#include "screen/font.h"
#include "shared/program_state.h"
#include "shared/settings.h"

namespace fp {

void resetProgramState() {
  resetSharedState();
  resetDataTables();
  releaseFont();
  resetActivities();
  releaseDocument();
}

void initMouse() {
  if (kit::mouseInit() <= 0) {
    screen.mousePresent = 0;
    return;
  }
  screen.mousePresent = 1;
  kit::mouseLimits(6, screen.maxX - 5, 0, screen.maxY);
  // The division drops the remainder: a maxX of 639 puts the pointer at 319.
  screen.mouseX = static_cast<int16_t>(screen.maxX / 2);
  screen.mouseY = static_cast<int16_t>(screen.maxY / 2);
  kit::mouseMoveTo(screen.mouseX, screen.mouseY);
  kit::mouseShow(1);
}

void initGraphics() {
  screen.startMode = static_cast<int16_t>(kit::getVideoMode());
  if (kit::testMode(16, 2) == 0) fatalExit("This program requires EGA/VGA graphics.\n");
  kit::setVideoMode(16);
  kit::setHiddenPage(1);
  screen.visualPage = 0;
  screen.hiddenPage = 1;
  screen.maxX = static_cast<int16_t>(kit::getMaxX());
  screen.maxY = static_cast<int16_t>(kit::getMaxY());
  initMouse();
  screen.menusNeedRedraw = 1;
  screen.lastMenuItem = 0;
  kit::initWorld();
  if (loadSettings() == 0) defaultSettings();
}

}  // namespace fp
