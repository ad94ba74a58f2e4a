/*
 * Copies the data files into a fresh scratch folder, makes it the current folder and has the
 * program load them on a headless host. ok_ is set last, so the destructor undoes the load, the
 * host and the folder change only after a full start, but removes the scratch folder after a
 * failed copy too.
 */
#include "tools/common/loaded_data.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "app/state.h"
#include "data/tables.h"
#include "kit/kit.h"

namespace fptools {

namespace fs = std::filesystem;

LoadedData::LoadedData(const std::map<std::string, fs::path>& files, int colour) {
  char pattern[] = "/tmp/fingerpalaver-tool-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  dir_ = pattern;
  std::error_code error;
  for (const char* name : {"hands.dct", "mdict.dct", "mdict.def", "mdict.wds"}) {
    auto it = files.find(name);
    if (it == files.end()) {
      std::ofstream(dir_ / name).close();
    } else if (!fs::copy_file(fs::absolute(it->second), dir_ / name, error)) {
      return;
    }
  }
  previous_ = fs::current_path();
  fs::current_path(dir_);
  kit::setHost(&host_);
  kit::setVideoMode(kit::kGraphicsMode);
  fp::settings.handColor = static_cast<int16_t>(colour);
  fp::readDataFiles();  // every file is there
  ok_ = true;
}

LoadedData::~LoadedData() {
  std::error_code error;
  if (ok_) {
    fp::releaseDataFiles();
    kit::setHost(nullptr);
    // Step out of the scratch folder before it is removed.
    fs::current_path(previous_, error);
  }
  if (!dir_.empty()) fs::remove_all(dir_, error);
}

}  // namespace fptools
