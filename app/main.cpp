// Placeholder entry until the program shell lands: a demo screen.
#include "app/main.h"

#include "kit/kit.h"

namespace fp {

void main() {
  if (!kit::testMode(16, 2)) {
    kit::exitProcess(0);
  }
  kit::setVideoMode(16);
  kit::setColor(1);
  kit::fillRect(0, 639, 0, 349);
  kit::setColor(14);
  kit::setWorld(-30, 70, -15, 60);
  kit::moveToWorld(0, 0);
  kit::drawToWorld(40, 50);
  kit::locateText(5, 5);
  kit::setColor(11);
  kit::drawText("Loading files, please wait...", 30);
  unsigned char a = 0, e = 0;
  kit::getKey(&a, &e);
  kit::setVideoMode(3);
  kit::exitProcess(0);
}

}  // namespace fp
