// Information actions not written yet; each keeps the action contract.
#include "info/info.h"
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

int16_t viewDocument() { return placeholderAction(); }
int16_t showAboutText() { return placeholderAction(); }
int16_t showAboutVersion() { return placeholderAction(); }
int16_t showOrdering() { return placeholderAction(); }
int16_t showSiteLicenses() { return placeholderAction(); }
int16_t printOrderForm() { return placeholderAction(); }
int printerReady() { return 0; }

}  // namespace fp
