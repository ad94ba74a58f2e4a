/*
 * Empties and waits on keyboard and mouse through the kit, leaving the mouse out when none is
 * present. waitKeyOrClick flushes first, so only input made after that ends it.
 */
#include "screen/waits.h"

#include "kit/kit.h"
#include "shared/program_state.h"

namespace fp {

void flushInput() {
  if (screen.mousePresent) {
    int count, x, y;
    kit::mouseButtonPresses(1, &count, &x, &y);
    kit::mouseButtonPresses(2, &count, &x, &y);
  }
  unsigned char ascii, extended;
  // Both codes zero means that no key is waiting any more.
  do {
    kit::pollKey(&ascii, &extended);
  } while (ascii != 0 || extended != 0);
}

void waitKeyOrClick() {
  flushInput();
  if (!screen.mousePresent) {
    unsigned char ascii, extended;
    kit::getKey(&ascii, &extended);
    return;
  }
  kit::mouseShow(1);
  for (;;) {
    kit::waitTicks(1);
    unsigned char ascii = 0, extended = 0;
    kit::pollKey(&ascii, &extended);
    if (ascii != 0 || extended != 0) break;
    int count = 0, x, y;
    kit::mouseButtonPresses(1, &count, &x, &y);
    if (count > 0) break;
    kit::mouseButtonPresses(2, &count, &x, &y);
    if (count > 0) break;
  }
  // Waiting for the release keeps a button that is still held from reaching the caller.
  waitMouseRelease();
  kit::mouseShow(0);
}

void waitMouseRelease() {
  if (!screen.mousePresent) return;
  int x, y, buttons;
  do {
    kit::mousePosition(&x, &y, &buttons);
  } while ((buttons & 3) != 0);
}

}  // namespace fp
