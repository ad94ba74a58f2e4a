// File names found whatever their case, as on the system the program was
// made for.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit {

namespace {

bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// The name in the folder `dir` that `part` names: `part` itself when it is
// there, else the first in byte order of the names that differ from it only
// in case, a folder where the path goes on and anything but a folder at its
// end. `prefix` leads from the current folder into `dir` ("" or ending in
// "/"). Empty when there is none.
std::string findInFolder(const std::string& dir, const std::string& prefix, const std::string& part,
                         bool needFolder) {
  if (exists(prefix + part)) return part;
  DIR* folder = opendir(dir.c_str());
  if (folder == nullptr) return {};
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(folder)) {
    if (sameIgnoringCase(part, entry->d_name)) matches.emplace_back(entry->d_name);
  }
  closedir(folder);
  std::sort(matches.begin(), matches.end());
  for (const std::string& match : matches) {
    if (isFolder(prefix + match) == needFolder) return match;
  }
  return {};
}

}  // namespace

std::string findFile(const char* name) {
  if (name == nullptr) return {};
  const std::string path(name);
  if (path.empty() || exists(path)) return path;
  // Part by part, so that a folder typed in the wrong case is found too.
  std::string found;  // the parts before this one, as they are on disk
  size_t start = 0;
  for (bool first = true;; first = false) {
    size_t end = path.find('/', start);
    const bool last = end == std::string::npos;
    if (last) end = path.size();
    const std::string part = path.substr(start, end - start);
    std::string onDisk = part;
    // Empty parts (of a leading "/", of "//"), "." and ".." stand as typed.
    if (!part.empty() && part != "." && part != "..") {
      const std::string dir = first ? "." : (found.empty() ? "/" : found);
      onDisk = findInFolder(dir, first ? std::string() : found + "/", part, !last);
      if (onDisk.empty()) return path;
    }
    found = first ? onDisk : found + "/" + onDisk;
    if (last) return found;
    start = end + 1;
  }
}

}  // namespace kit
