/*
 * Paints the menu bar's titles; menuBarTop and the font height must be set first, as the row is
 * computed from them. drawTitles ends by showing the mouse, so a caller that wants it hidden must
 * hide it again.
 */
#include "screen/titles.h"

#include "kit/kit.h"
#include "screen/font.h"
#include "shared/program_state.h"

namespace fp {

// Inner entries are the left x of each title from the second on; the outer two reach past the
// painted span of 6 to 634.
const int16_t titleBounds[kMenuTitles + 1] = {0, 92, 191, 301, 426, 541, 635};

void drawTitle(const MenuItem& item, int selected) {
  const int y1 = screen.menuBarTop;
  const int y2 = screen.menuBarTop + screen.fontHeight + 1;
  kit::setColor(selected ? kit::kBlack : kit::kWhite);
  kit::fillRect(item.x1, item.x2, y1, y2);
  kit::setColor(selected ? kit::kWhite : kit::kBlack);
  drawCentred(item.label, item.x1, item.x2, y2);
}

int16_t drawTitles(const MenuItem* items, int count, int selected) {
  if (selected >= count || selected < 0) return -1;
  kit::mouseShow(0);
  for (int i = 0; i < count; ++i) drawTitle(items[i], 0);
  drawTitle(items[selected], 1);
  kit::mouseShow(1);
  return 1;
}

}  // namespace fp
