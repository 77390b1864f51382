#pragma once
// What the tests of the real game's replays share: a folder of a test's own for its files, and a
// file read back whole.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zintel::e2e {

class Folder {
 public:
  Folder() {
    std::string Template = (std::filesystem::temp_directory_path() / "zintel-replays-XXXXXX").string();
    Path = mkdtemp(Template.data()) != nullptr ? Template : "";
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() { std::filesystem::remove_all(Path); }
  std::string Path;
};

inline std::string Read(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

}  // namespace zintel::e2e
