#pragma once
// A Wine prefix of one test's own, for one display or for none (""): the environment a Windows
// program of the build runs in under Wine, made afresh, and its wineserver ended and the prefix
// removed with it.

#include <string>
#include <vector>

namespace zintel::e2e {

class WinePrefix {
 public:
  explicit WinePrefix(const std::string& DisplayName);
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;
  ~WinePrefix();

  std::vector<std::string> Environment;
  bool Made = false;
  // What Wine said when the prefix could not be made.
  std::string Problem;

 private:
  std::string Dir;
};

}  // namespace zintel::e2e
