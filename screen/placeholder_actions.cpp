// Menu actions that are not written yet. Each keeps the action contract: the
// work area is cleared, the menus are marked for redrawing.
#include "activities/activities.h"
#include "app/state.h"
#include "info/info.h"
#include "kit/kit.h"
#include "options/options.h"
#include "screen/frame.h"

namespace fp {

namespace {
// One body for all the menu actions below. It touches only the screen state, so no setting or file
// changes. drawMainFrame must have run before, because clearWorkArea takes its top edge from
// workAreaTop, which is zero until then.
int16_t placeholderAction() {
  kit::mouseShow(0);
  clearWorkArea();
  clearWorkArea();
  // Clearing the work area also wipes an open pull-down, so the flag asks for it to be composed
  // again.
  screen.menusNeedRedraw = 1;
  return 1;
}
}  // namespace

int16_t fingerspellLetters() { return placeholderAction(); }
int16_t fingerspellTextFile() { return placeholderAction(); }
int16_t letterQuiz() { return placeholderAction(); }
int16_t wordQuiz() { return placeholderAction(); }
int16_t browseDictionary() { return placeholderAction(); }
int16_t chooseTextFile() { return placeholderAction(); }
int16_t chooseHands() { return placeholderAction(); }
int16_t chooseDelay() { return placeholderAction(); }
int16_t chooseHandColor() { return placeholderAction(); }
int16_t chooseBackColor() { return placeholderAction(); }
int16_t chooseErrorBeep() { return placeholderAction(); }
int16_t viewDocument() { return placeholderAction(); }
int16_t showAboutText() { return placeholderAction(); }
int16_t showAboutVersion() { return placeholderAction(); }
int16_t showOrdering() { return placeholderAction(); }
int16_t showSiteLicenses() { return placeholderAction(); }
int16_t printOrderForm() { return placeholderAction(); }
// Not a menu action: it leaves the screen alone and reports 0 to every caller.
int printerReady() { return 0; }

}  // namespace fp
