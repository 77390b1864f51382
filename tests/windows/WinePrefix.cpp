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
}

WinePrefix::~WinePrefix() {
  // The wineserver would outlive the test by a few seconds, holding the prefix.
  GameProcess Kill(Environment, ZINTEL_WINESERVER, {"-k"});
  Kill.WaitForExit(30s);
  std::error_code Ignored;
  std::filesystem::remove_all(Dir, Ignored);
}

}  // namespace zintel::e2e
