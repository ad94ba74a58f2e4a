#include "app/main.h"

#include "app/startup.h"
#include "data/tables.h"
#include "exits/exits.h"
#include "kit/kit.h"
#include "menus/menu.h"
#include "screen/font.h"
#include "screen/frame.h"
#include "shared/program_state.h"

namespace fp {

// The start-up's call keeps its name and its promise never to return on a
// failure; the reading lives in data/, which only reports what failed, since
// ending the program belongs above it.
int loadDataFiles() {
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

void main() {
  resetProgramState();
  kit::setCloseHook(shutdown);
  initGraphics();
  kit::mouseShow(0);
  loadFont();
  kit::setPage(screen.visualPage);
  kit::locateText(5, 5);
  // The count has always taken the terminator too: it draws as one more
  // blank cell.
  kit::drawText("Loading files, please wait...", 30);
  loadDataFiles();
  pointMessageLines();
  drawMainFrame(0);
  kit::mouseShow(0);
  kit::restoreRect(0, 639, 0, 349);
  kit::mouseShow(1);
  runMenuBar(menuBarTable, kMenuTitles, 0);
  shutdown();
}

}  // namespace fp
