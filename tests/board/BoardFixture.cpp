#include "tests/board/BoardFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zintel::board::testing {

TempFolder::TempFolder() {
  std::string Pattern = (std::filesystem::temp_directory_path() / "zintel-board-XXXXXX").string();
  if (mkdtemp(Pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  Where = Pattern;
}

TempFolder::~TempFolder() {
  std::error_code Ignored;
  std::filesystem::remove_all(Where, Ignored);
}

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw std::runtime_error("cannot read " + Path);
  std::ostringstream Whole;
  Whole << In.rdbuf();
  return Whole.str();
}

std::string KeptGame(const std::string& Name) { return ReadFile(std::string(ZINTEL_KEPT_REPLAYS) + "/" + Name); }

std::string CheckSays(const std::string& Bytes) {
  const TempFolder Folder;
  {
    std::ofstream Out(Folder.Path() + "/replay", std::ios::binary);
    Out << Bytes;
  }
  const std::string Command =
      "cd '" + Folder.Path() + "' && '" + ZINTEL_CHECK_BINARY + "' --replay replay --check 2>&1 >/dev/null";
  std::FILE* Said = popen(Command.c_str(), "r");
  if (Said == nullptr) throw std::runtime_error("cannot run the check");
  std::string Text;
  char Buffer[512];
  while (std::fgets(Buffer, sizeof Buffer, Said) != nullptr) Text += Buffer;
  pclose(Said);
  while (!Text.empty() && Text.back() == '\n') Text.pop_back();
  return Text;
}

}  // namespace zintel::board::testing
