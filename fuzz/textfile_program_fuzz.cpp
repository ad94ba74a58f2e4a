// The text file through the whole program: the input is the text to
// fingerspell, read by the line reader from its file in chunks of several
// sizes and spelled by the program (delay 10 ms) for two seconds of its time.
#include <cstring>
#include <string>

#include "app/main.h"
#include "app/settings.h"
#include "app/state.h"
#include "data/textfile.h"
#include "program_support.h"
#include "tools/replay/runner.h"

namespace {

// The settings of every run: the default text file, 10 ms a character.
void stage() {
  fpfuzz::stageProgram();
  fp::defaultSettings();
  fp::settings.delayMs = 10;
  uint8_t record[fp::kSettingsRecordBytes];
  fp::encodeSettings(fp::settings, record);
  fpfuzz::writeFile("palvrd.ini.keep", record, sizeof record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fpfuzz::enterScratchDir();
  static const bool staged = (stage(), true);
  (void)staged;
  fpfuzz::writeFile("PALVRD.TXT", data, size);

  // Line reads never store more than asked and always terminate.
  for (int bufferSize : {1, 2, 3, 17}) {
    fp::TextFile file;
    FUZZ_CHECK(file.open("PALVRD.TXT"));
    char buffer[20];
    std::memset(buffer, 'x', sizeof buffer);
    size_t total = 0;
    while (file.readLine(buffer, bufferSize)) {
      const size_t n = strnlen(buffer, sizeof buffer);
      FUZZ_CHECK(n < static_cast<size_t>(bufferSize));
      FUZZ_CHECK(buffer[bufferSize] == 'x');
      total += n;
      FUZZ_CHECK(total <= size);
    }
  }

  std::filesystem::copy_file("palvrd.ini.keep", "palvrd.ini",
                             std::filesystem::copy_options::overwrite_existing);
  const auto result = fpfuzz::runProgram(
      "wait 100\nkey Right\nkey Down\nkey Enter\nwait 2000\n"
      "key Esc\nwait 100\nkey y\nwait 100\nkey Esc\nwait 100\nkey y\nwait 300\n");
  // The first Esc stops the spelling (and the menu's flush takes it) or,
  // with the text already done, opens the exit prompt: lines may be left.
  FUZZ_CHECK(result.exited && result.exitStatus == 0);
  FUZZ_CHECK(result.stderrText.find("stalled") == std::string::npos);
  FUZZ_CHECK(result.stderrText.find("failed") == std::string::npos);
  return 0;
}
