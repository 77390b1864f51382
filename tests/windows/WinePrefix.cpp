#include "tests/windows/WinePrefix.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "tests/e2e/GameProcess.h"

namespace zintel::e2e {

using namespace std::chrono_literals;

// Generous: a new Wine prefix alone takes several seconds, more on a slow and busy machine.
constexpr auto PrefixTimeout = 180s;

WinePrefix::WinePrefix(const std::string& DisplayName) {
  std::string Template = (std::filesystem::temp_directory_path() / "zintel-wine.XXXXXX").string();
  if (mkdtemp(Template.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Dir = Template;
  Environment = {"HOME=" + Dir, "PATH=/usr/bin:/bin", "WINEPREFIX=" + Dir + "/prefix", "WINEDEBUG=-all",
                 // No installer dialogs for parts of Windows the game never uses.
                 "WINEDLLOVERRIDES=mscoree,mshtml="};
  if (!DisplayName.empty()) Environment.push_back("DISPLAY=" + DisplayName);
  GameProcess Boot(Environment, ZINTEL_WINE, {"wineboot", "-i"});
  Made = Boot.WaitForExit(PrefixTimeout) == 0;
  if (!Made) Problem = "no Wine prefix could be made; wineboot said: " + Boot.ErrorOutput();
}

WinePrefix::~WinePrefix() {
  // The wineserver would outlive the test by a few seconds, holding the prefix. It is gone before
  // the folder is: Wine finds a prefix's server by the folder's place on the disk, and a prefix
  // made next in the same place must not meet a server still on its way out.
  GameProcess Kill(Environment, ZINTEL_WINESERVER, {"-k"});
  Kill.WaitForExit(30s);
  GameProcess Gone(Environment, ZINTEL_WINESERVER, {"-w"});
  Gone.WaitForExit(30s);
  std::error_code Ignored;
  std::filesystem::remove_all(Dir, Ignored);
}

}  // namespace zintel::e2e
