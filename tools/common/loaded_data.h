// The program's data files loaded on the headless host, so that a tool can
// draw hand shapes and signs through the program's own renderer.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "kit/headless/headless.h"

namespace fptools {

class LoadedData {
 public:
  // `files` maps a data file's name (hands.dct, mdict.dct, mdict.def,
  // mdict.wds) to the file to copy in; a name not given is an empty file.
  // The loader reads them in a scratch folder, which is the current folder
  // while the object lives; graphics mode is on, the hand colour `colour`.
  LoadedData(const std::map<std::string, std::filesystem::path>& files, int colour);
  ~LoadedData();
  LoadedData(const LoadedData&) = delete;
  LoadedData& operator=(const LoadedData&) = delete;

  // False when the scratch folder or a copy failed; nothing is loaded then.
  bool ok() const { return ok_; }

 private:
  kit::HeadlessHost host_;
  std::filesystem::path dir_;
  std::filesystem::path previous_;
  bool ok_ = false;
};

}  // namespace fptools
