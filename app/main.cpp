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
