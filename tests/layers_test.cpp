// The program's folders include one way only: every `#include "folder/..."`
// of a program folder names a folder of a lower layer in the README's table
// of layers, or its own. The table is read from the README itself, so the
// code and its description cannot drift apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = FP_SOURCE_DIR;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct FolderTables {
  std::map<std::string, int> layers;  // program folder -> layer, 1 lowest
  std::set<std::string> others;       // the folders of the second table
};

// Rows "| N | `folder/` | ... |" give the layers; rows "| `folder/`, ... |"
// of the other table name the remaining folders.
FolderTables readReadme() {
  FolderTables tables;
  std::istringstream lines(readText(kSource / "README.md"));
  const std::regex layerRow(R"(^\| (\d+) \| `([a-z_]+)/` \|)");
  const std::regex otherRow(R"(^\| (`[a-z_]+/`(, `[a-z_]+/`)*) \|)");
  const std::regex folder(R"(`([a-z_]+)/`)");
  std::string line;
  bool inFolders = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("## ")) inFolders = line == "## The folders";
    if (!inFolders) continue;
    std::smatch m;
    if (std::regex_search(line, m, layerRow)) {
      tables.layers[m[2]] = std::stoi(m[1]);
    } else if (std::regex_search(line, m, otherRow)) {
      const std::string names = m[1];
      for (std::sregex_iterator it(names.begin(), names.end(), folder), end; it != end; ++it) {
        tables.others.insert((*it)[1]);
      }
    }
  }
  return tables;
}

bool isSource(const fs::path& path) {
  return path.extension() == ".cpp" || path.extension() == ".h";
}

// The quoted includes of every C++ file below `folder`, as "file: include".
std::vector<std::pair<std::string, std::string>> includesBelow(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> found;
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
    if (!entry.is_regular_file() || !isSource(entry.path())) continue;
    std::istringstream lines(readText(entry.path()));
    std::string line;
    const std::string name = fs::relative(entry.path(), kSource).generic_string();
    while (std::getline(lines, line)) {
      std::smatch m;
      if (std::regex_search(line, m, include)) found.emplace_back(name, m[1]);
    }
  }
  return found;
}

TEST(Layers, TheReadmeNamesEveryFolderOnce) {
  const FolderTables tables = readReadme();
  ASSERT_GE(tables.layers.size(), 10u) << "no table of layers found under \"## The folders\"";
  for (const auto& [folder, layer] : tables.layers) {
    EXPECT_TRUE(fs::is_directory(kSource / folder)) << folder << "/ is in the README only";
    EXPECT_EQ(tables.others.count(folder), 0u) << folder << "/ is in both tables";
  }
  for (const auto& entry : fs::directory_iterator(kSource)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build")) continue;
    EXPECT_TRUE(tables.layers.count(name) + tables.others.count(name) == 1)
        << name << "/ is missing from the README's folder tables";
  }
}

TEST(Layers, EveryIncludeReachesDown) {
  const FolderTables tables = readReadme();
  ASSERT_FALSE(tables.layers.empty());
  for (const auto& [folder, layer] : tables.layers) {
    for (const auto& [file, included] : includesBelow(folder)) {
      const size_t slash = included.find('/');
      if (slash == std::string::npos) continue;  // beside the including file
      const std::string target = included.substr(0, slash);
      if (target == folder) continue;
      const auto it = tables.layers.find(target);
      if (it == tables.layers.end()) {
        ADD_FAILURE() << file << " includes " << included << ", outside the program's layers";
        continue;
      }
      EXPECT_LT(it->second, layer) << file << " (layer " << layer << ") includes " << included
                                   << " (layer " << it->second << ")";
    }
  }
}

// The program reaches the screen, input and time through kit/kit.h alone;
// only the entries of app/ install a host.
TEST(Layers, ProgramCodeSeesOnlyTheKitsOwnHeader) {
  const FolderTables tables = readReadme();
  for (const auto& [folder, layer] : tables.layers) {
    if (folder == "kit") continue;
    for (const auto& [file, included] : includesBelow(folder)) {
      if (!included.starts_with("kit/") || included == "kit/kit.h") continue;
      const bool entry = file == "app/desktop_main.cpp" || file == "app/web_main.cpp";
      EXPECT_TRUE(entry) << file << " includes " << included;
    }
  }
}

}  // namespace
