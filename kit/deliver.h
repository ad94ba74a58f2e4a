// Bringing the delivered files into a user's folder: the one rule that the
// run folder of `make run`, the installed launcher and the browser's folder
// in IndexedDB all follow.
//   - a file missing there is copied;
//   - a data file is replaced when the delivered one is newer and differs;
//   - a text file (*.txt in any case) is copied only when missing: once
//     there it is the user's to change;
//   - palvrd.ini, the user's settings, is never touched.
// Copies go through a temporary name and a rename, so a copy cut short never
// leaves a half file, and carry the delivered file's time, so an unchanged
// delivery copies nothing.
#pragma once

#include <string>
#include <vector>

namespace kit::deliver {

enum class Rule {
  kNever,        // palvrd.ini
  kWhenMissing,  // text files
  kWhenNewer,    // data files
};

// The rule for a delivered file of this name (no folder).
Rule ruleFor(const std::string& name);

struct Outcome {
  std::vector<std::string> copied;  // names copied, in folder order
  std::string failed;               // the name that could not be copied, or ""
};

// Brings each regular file at the top of `fromDir` into `toDir` (which must
// exist) by its rule. Stops at the first file that cannot be copied and
// names it; files copied before it stay. A `fromDir` that cannot be read
// copies nothing and fails with its own path.
Outcome bringIn(const std::string& fromDir, const std::string& toDir);

}  // namespace kit::deliver
