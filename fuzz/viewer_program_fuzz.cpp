// The help document through the whole program: the input is palvrd.doc, shown
// by the program and scrolled through every key of the viewer. At most 250
// lines of at most 78 characters are kept, each with its line end.
#include <cstring>
#include <string>

#include "app/main.h"
#include "info/viewer.h"
#include "program_support.h"
#include "tools/replay/runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fpfuzz::enterScratchDir();
  static const bool staged = (fpfuzz::stageProgram(), true);
  (void)staged;
  fpfuzz::writeFile("palvrd.doc", data, size);
  const auto result = fpfuzz::runProgram(
      "wait 100\nkey Left\nkey Enter\nkey End\nkey PgUp\nkey Up\nkey Down\nkey PgDn\n"
      "key Down\nkey Home\nkey Esc\nkey Esc\nkey y\nwait 300\n");
  FUZZ_CHECK(result.status == 0);
  FUZZ_CHECK(result.exited && result.exitStatus == 0);
  FUZZ_CHECK(fp::docLineCount() >= 0 && fp::docLineCount() <= fp::kDocSlots);
  for (int i = 0; i < fp::docLineCount(); ++i) {
    const char* line = fp::docLine(i);
    const size_t n = strnlen(line, fp::kDocSlotBytes);
    FUZZ_CHECK(n >= 1 && n <= fp::kDocSlotBytes - 1 && line[n - 1] == '\n');
  }
  return 0;
}
