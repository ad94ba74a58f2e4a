// File > Print Order Form: order.frm to the printer, line by line, until
// the file ends or the user presses ESC.
#include <cstdio>

#include "app/state.h"
#include "data/textfile.h"
#include "info/info.h"
#include "kit/kit.h"
#include "screen/frame.h"

namespace fp {

namespace {

const char* const printingBox[2] = {"Print order form", "Press ESC to stop printing"};
const char* const printerErrorBox[2] = {"Printer Error", "Is the printer online?"};
const char* const fileErrorBox[2] = {"File Error", "Missing file: ORDER.FRM"};

void showBox(const char* const* lines) {
  kit::mouseShow(0);
  clearWorkArea();
  showMessageBox(120, 520, 60, lines, 2);
  kit::mouseShow(1);
}

// An error box until a key or a click.
void showErrorBox(const char* const* lines) {
  showBox(lines);
  waitKeyOrClick();
  kit::mouseShow(0);
  clearWorkArea();
  screen.menusNeedRedraw = 1;
}

}  // namespace

int printerReady() { return kit::printerStatus() == kit::kPrinterReady ? 1 : 0; }

int16_t printOrderForm() {
  if (printerReady() == 0) {
    showErrorBox(printerErrorBox);
    return 1;
  }
  TextFile form;
  if (!form.open("order.frm")) {
    showErrorBox(fileErrorBox);
    return -1;
  }
  showBox(printingBox);

  // A printer stream that will not open although the printer said it was
  // ready takes nothing, like a write that puts out nothing: printing stops
  // before the first line, and there is nowhere to send the form feed.
  const bool open = kit::printerOpen() != 0;
  if (open) {
    char line[80];
    char out[82];
    // At most 79 characters a read: a longer line goes out in pieces, each
    // with its own carriage return; only the last carries the line feed.
    while (form.readLine(line, sizeof line)) {
      unsigned char ascii = 0, extended = 0;
      kit::pollKey(&ascii, &extended);
      if (ascii == 27) break;  // the line just read is not printed
      const int n = std::snprintf(out, sizeof out, "%s\r", line);
      if (n <= 0 || kit::printerWrite(out, static_cast<size_t>(n)) == 0) break;
    }
    kit::printerWrite("\f", 1);  // however the loop ended
  }
  form.close();
  // A print system may refuse a job only once it has it whole; then nothing
  // prints, and the user learns it as of a printer that is not ready.
  if (open && kit::printerClose() == 0) {
    showErrorBox(printerErrorBox);
    return 1;
  }

  kit::mouseShow(0);
  clearWorkArea();
  kit::mouseShow(1);
  screen.menusNeedRedraw = 1;
  return 1;
}

}  // namespace fp
