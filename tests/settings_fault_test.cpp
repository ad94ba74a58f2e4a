// Settings survive faults at exit: whatever stops palvrd.ini being written
// or replaced, the program still ends with status 0 and the earlier file is
// left whole, with no temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include "program_support.h"
#include "shared/settings.h"

namespace {

using fptest::runProgram;
using fptest::ScratchDir;
using fptest::stageProgram;

std::string record(int delay) {
  fp::Settings s{15, 0, 2, static_cast<int16_t>(delay), 2, "KEEP.TXT"};
  uint8_t bytes[fp::kSettingsRecordBytes];
  fp::encodeSettings(s, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Sets or clears the immutable flag of a file or folder. False where the
// file system or the process cannot.
bool setImmutable(const std::filesystem::path& path, bool on) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

// What stands in the way at exit; `undo` puts things back so that the
// folder can be removed. `make` returns why a case cannot be made here.
struct Fault {
  const char* name;
  std::string (*make)(const ScratchDir& dir);  // empty when made
  void (*undo)(const ScratchDir& dir);
  bool tempFolderStays;  // the case made palvrd.ini.new itself
};

rlimit savedFileLimit;

const Fault kFaults[] = {
    {"folderCannotBeWritten",
     [](const ScratchDir& dir) -> std::string {
       if (!setImmutable(dir.path(), true)) return "no immutable flag on this file system";
       return "";
     },
     [](const ScratchDir& dir) { setImmutable(dir.path(), false); }, false},
    {"fileCannotBeReplaced",
     [](const ScratchDir& dir) -> std::string {
       if (!setImmutable(dir.path() / "palvrd.ini", true)) {
         return "no immutable flag on this file system";
       }
       return "";
     },
     [](const ScratchDir& dir) { setImmutable(dir.path() / "palvrd.ini", false); }, false},
    {"diskFull",
     [](const ScratchDir&) -> std::string {
       // A file-size limit below one record: every write fails as on a full
       // disk.
       std::signal(SIGXFSZ, SIG_IGN);
       getrlimit(RLIMIT_FSIZE, &savedFileLimit);
       rlimit small = savedFileLimit;
       small.rlim_cur = 10;
       if (setrlimit(RLIMIT_FSIZE, &small) != 0) return "cannot limit file sizes";
       return "";
     },
     [](const ScratchDir&) {
       setrlimit(RLIMIT_FSIZE, &savedFileLimit);
       std::signal(SIGXFSZ, SIG_DFL);
     },
     false},
    {"tempNameTakenByAFolder",
     [](const ScratchDir& dir) -> std::string {
       std::filesystem::create_directory(dir.path() / "palvrd.ini.new");
       return "";
     },
     [](const ScratchDir&) {}, true},
};

class SettingsAtExit : public testing::TestWithParam<Fault> {};

TEST_P(SettingsAtExit, LeaveTheEarlierFileWhole) {
  const Fault& fault = GetParam();
  ScratchDir dir;
  stageProgram(dir);
  const std::string earlier = record(250);
  dir.write("palvrd.ini", earlier);
  // The program starts first, so that only the write at the exit meets the
  // fault: the delay goes to 3 s, then Esc and y.
  std::string why;
  struct Undo {
    const Fault& fault;
    const ScratchDir& dir;
    bool armed = false;
    ~Undo() {
      if (armed) fault.undo(dir);
    }
  } undo{fault, dir};
  why = fault.make(dir);
  if (!why.empty()) GTEST_SKIP() << why;
  undo.armed = true;
  auto result = runProgram(dir,
                           "wait 100\nkey Left\nkey Left\nkey Down\nkey Down\nkey Enter\n"
                           "key Backspace 4\ntype 3\nkey Enter\nkey Esc\nkey y\nwait 300\n");
  fault.undo(dir);
  undo.armed = false;
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(fp::settings.delayMs, 3000);  // there was something new to write
  EXPECT_EQ(dir.read("palvrd.ini"), earlier);
  EXPECT_EQ(dir.exists("palvrd.ini.new"), fault.tempFolderStays);
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsAtExit, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

TEST(SettingsAtExit, SettingsFileThatIsAFolderGivesDefaultsAndStays) {
  ScratchDir dir;
  stageProgram(dir);
  std::filesystem::create_directory(dir.path() / "palvrd.ini");
  auto result = runProgram(dir, "wait 100\nkey Esc\nkey y\nwait 300\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(fp::settings.delayMs, 1000);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "palvrd.ini"));
  EXPECT_FALSE(dir.exists("palvrd.ini.new"));
}

TEST(SettingsAtExit, WithTheFaultGoneTheNextExitWrites) {
  ScratchDir dir;
  stageProgram(dir);
  dir.write("palvrd.ini", record(250));
  ASSERT_TRUE(std::filesystem::create_directory(dir.path() / "palvrd.ini.new"));
  runProgram(dir, "wait 100\nkey Esc\nkey y\nwait 300\n");
  EXPECT_EQ(dir.read("palvrd.ini"), record(250));
  std::filesystem::remove(dir.path() / "palvrd.ini.new");
  auto result = runProgram(dir,
                           "wait 100\nkey Left\nkey Left\nkey Down\nkey Down\nkey Enter\n"
                           "key Backspace 4\ntype 3\nkey Enter\nkey Esc\nkey y\nwait 300\n");
  EXPECT_EQ(result.status, 0) << result.stderrText;
  EXPECT_EQ(dir.read("palvrd.ini"), record(3000));
}

}  // namespace
