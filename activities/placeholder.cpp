// Activities not written yet; each keeps the action contract.
#include "activities/activities.h"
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

int16_t fingerspellLetters() { return placeholderAction(); }
int16_t fingerspellTextFile() { return placeholderAction(); }
int16_t letterQuiz() { return placeholderAction(); }
int16_t wordQuiz() { return placeholderAction(); }
int16_t browseDictionary() { return placeholderAction(); }

}  // namespace fp
