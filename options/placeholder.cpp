// Option dialogs not written yet; each keeps the action contract.
#include "options/options.h"
#include "app/state.h"
#include "kit/kit.h"
#include "screen/frame.h"

namespace fp {
namespace {
int16_t placeholderAction() {
  kit::mouseShow(0);
  clearWorkArea();
  screen.menusNeedRedraw = 1;
  return 1;
}
}  // namespace

int16_t chooseTextFile() { return placeholderAction(); }
int16_t chooseHands() { return placeholderAction(); }
int16_t chooseDelay() { return placeholderAction(); }
int16_t chooseHandColor() { return placeholderAction(); }
int16_t chooseBackColor() { return placeholderAction(); }
int16_t chooseErrorBeep() { return placeholderAction(); }

}  // namespace fp
