#pragma once
// What the board's tests share: a folder of their own, the kept games, and the check's own
// verdict on a file, to hold the board's against.

#include <string>

namespace zintel::board::testing {

// A new empty folder under the system's temporary one, removed with its contents at the end.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();
  const std::string& Path() const { return Where; }

 private:
  std::string Where;
};

std::string ReadFile(const std::string& Path);
// A game kept in tests/replays/, by its file name.
std::string KeptGame(const std::string& Name);
// What `zintel_check --replay replay --check` prints on its standard error for Bytes saved as
// a file named "replay", without the newline.
std::string CheckSays(const std::string& Bytes);

}  // namespace zintel::board::testing
