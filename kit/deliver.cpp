/*
 * Lists the regular files of one folder, sorts them, and for each looks up a rule by name, tests
 * the rule against the file already in the other folder, and copies where it says so. Filesystem
 * failures come back as error codes and end up as a decision or as the failed name in the Outcome,
 * not as exceptions.
 */
#include "kit/deliver.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kit::deliver {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
  // The lambda takes an unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Sizes are compared first, so files of different length are not read. A file that cannot be
// measured or opened counts as different, which lets the copy go ahead.
bool sameContents(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const auto sizeA = fs::file_size(a, error);
  if (error) return false;
  const auto sizeB = fs::file_size(b, error);
  if (error || sizeA != sizeB) return false;
  std::ifstream inA(a, std::ios::binary);
  std::ifstream inB(b, std::ios::binary);
  if (!inA || !inB) return false;
  return std::equal(std::istreambuf_iterator<char>(inA), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(inB), std::istreambuf_iterator<char>());
}

bool wanted(Rule rule, const fs::path& from, const fs::path& to) {
  std::error_code error;
  const bool there = fs::exists(to, error);
  switch (rule) {
    case Rule::kNever:
      return false;
    case Rule::kWhenMissing:
      return !there;
    case Rule::kWhenNewer:
      break;
  }
  if (!there) return true;
  const auto fromTime = fs::last_write_time(from, error);
  // Without a source time the existing file is kept; without a target time it is replaced.
  if (error) return false;
  const auto toTime = fs::last_write_time(to, error);
  if (error) return true;
  // An identical copy stays, whatever its time: on the browser's folder every
  // delivered file is as new as the page, and rewriting the same bytes there
  // would only cost a write to IndexedDB on each load.
  return fromTime > toTime && !sameContents(from, to);
}

bool copyOver(const fs::path& from, const fs::path& to) {
  // Built by appends: g++ 12 warns falsely (-Wrestrict) on a chain of
  // operator+ that starts from a literal.
  std::string name = ".";
  name += to.filename().string();
  name += ".new.";
  name += std::to_string(getpid());
  // The temporary file sits beside the target so that the rename stays within one filesystem. For
  // a.dat and process 42 it is .a.dat.new.42.
  const fs::path temp = to.parent_path() / name;
  std::error_code error;
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, error);
  if (!error) {
    const auto time = fs::last_write_time(from, error);
    // The time is set before the rename, so the target never appears with a newer time than its
    // source.
    if (!error) fs::last_write_time(temp, time, error);
  }
  if (!error) fs::rename(temp, to, error);
  if (!error) return true;
  fs::remove(temp, error);
  return false;
}

}  // namespace

Rule ruleFor(const std::string& name) {
  const std::string l = lower(name);
  if (l == "palvrd.ini") return Rule::kNever;
  // README.TXT matches from position 6 of its 10 characters; a file named just .txt is too short
  // and counts as data.
  if (l.size() > 4 && l.compare(l.size() - 4, 4, ".txt") == 0) return Rule::kWhenMissing;
  return Rule::kWhenNewer;
}

Outcome bringIn(const std::string& fromDir, const std::string& toDir) {
  Outcome outcome;
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(fromDir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  if (error) {
    outcome.failed = fromDir;
    return outcome;
  }
  // Directory order is unspecified; sorting makes the copy order and the first failure repeatable.
  std::sort(files.begin(), files.end());
  for (const fs::path& from : files) {
    const std::string name = from.filename().string();
    const fs::path to = fs::path(toDir) / name;
    if (!wanted(ruleFor(name), from, to)) continue;
    if (!copyOver(from, to)) {
      outcome.failed = name;
      return outcome;
    }
    outcome.copied.push_back(name);
  }
  return outcome;
}

}  // namespace kit::deliver
