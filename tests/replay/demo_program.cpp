// A small program of known pixels for the harness's own scripts, so that
// they do not change as the real program grows: a blue page with a yellow
// line and a text, a hidden page of its own, then keys until Enter.
#include "kit/kit.h"
#include "tools/replay/cli.h"

namespace {

void demo() {
  if (!kit::testMode(16, 2)) kit::exitProcess(0);
  kit::setVideoMode(16);
  kit::setHiddenPage(1);
  kit::setPage(1);
  kit::setColor(kit::kRed);
  kit::fillRect(0, 639, 0, 349);
  kit::setPage(0);
  kit::setColor(kit::kBlue);
  kit::fillRect(0, 639, 0, 349);
  kit::setColor(kit::kYellow);
  kit::setWorld(-30, 70, -15, 60);
  kit::moveToWorld(0, 0);
  kit::drawToWorld(40, 50);
  kit::locateText(5, 5);
  kit::setColor(kit::kLightCyan);
  kit::drawText("Loading files, please wait...", 30);
  // b beeps, w paints the top-left corner white for a second, q ends with
  // status 3, Enter with 0.
  for (;;) {
    unsigned char ascii = 0, extended = 0;
    kit::getKey(&ascii, &extended);
    if (ascii == 'b') kit::bell();
    if (ascii == 'w') {
      kit::setColor(kit::kWhite);
      kit::fillRect(0, 7, 0, 7);
      kit::delayMs(1000);
      kit::setColor(kit::kBlue);
      kit::fillRect(0, 7, 0, 7);
    }
    if (ascii == 'q') kit::exitProcess(3);
    if (ascii == 13) break;
  }
  kit::setVideoMode(3);
  kit::exitProcess(0);
}

}  // namespace

int main(int argc, char** argv) { return replay::replayMain(argc, argv, demo); }
