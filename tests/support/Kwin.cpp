#include "tests/support/Kwin.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "tests/support/Spawn.h"
#include "tests/support/Waiting.h"

namespace zintel::support {

namespace {

// Where PATH finds kwin_wayland, or "".
std::string KwinOnPath() {
  const char* Path = std::getenv("PATH");
  std::istringstream Folders(Path != nullptr ? Path : "/usr/bin");
  for (std::string Folder; std::getline(Folders, Folder, ':');) {
    std::string Candidate = Folder + "/kwin_wayland";
    if (access(Candidate.c_str(), X_OK) == 0) return Candidate;
  }
  return "";
}

}  // namespace

Kwin::Kwin(const XServer& Screen, int Scale) : NestedCompositor("kwin") {
  std::string Binary = KwinOnPath();
  if (Binary.empty()) throw std::runtime_error("no kwin_wayland on PATH");
  // "kwin 6.3.6", or "kwin_wayland 5.27.5".
  std::string Said;
  try {
    Said = Output({Binary, "--version"}, {}, std::nullopt, StartDeadline);
  } catch (const std::system_error& E) {
    if (E.code().value() != EPERM) throw;
    // The capability is refused: a copy is a plain file without it.
    const std::string Copy = RuntimeFolder() + "/kwin_wayland";
    std::filesystem::copy_file(Binary, Copy);
    Binary = Copy;
    Said = Output({Binary, "--version"}, {}, std::nullopt, StartDeadline);
  }
  const size_t Digit = Said.find_first_of("0123456789");
  Version = Digit == std::string::npos ? 0 : std::atoi(Said.c_str() + Digit);
  std::vector<std::string> Args{Binary,
                                "--x11-display",
                                Screen.Name(),
                                "--socket",
                                SocketName(),
                                "--width",
                                std::to_string(Screen.Width() / Scale),
                                "--height",
                                std::to_string(Screen.Height() / Scale),
                                "--scale",
                                std::to_string(Scale),
                                "--no-lockscreen",
                                "--no-global-shortcuts",
                                "--no-kactivities"};
  // Only the test's X server and this folder, for its sockets and its settings alike.
  std::vector<std::string> Environment{"DISPLAY=" + Screen.Name(), "XDG_RUNTIME_DIR=" + RuntimeFolder(),
                                       "HOME=" + RuntimeFolder()};
  // Kwin 6 (Debian 13's) takes --scale for its window's size alone, and its output's scale from
  // the settings it keeps, which start at 1: they say the scale here, for its one output. Kwin 5
  // reads no such file.
  std::filesystem::create_directories(RuntimeFolder() + "/.config");
  std::ofstream(RuntimeFolder() + "/.config/kwinoutputconfig.json")
      << R"([{"name": "outputs", "data": [{"connectorName": "X11-0", "scale": )" << Scale
      << R"(, "mode": {"width": )" << Screen.Width() << R"(, "height": )" << Screen.Height()
      << R"(, "refreshRate": 60000}}]}, {"name": "setups", "data": [{"lidClosed": false, "outputs": )"
      << R"([{"enabled": true, "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]}])" << "\n";
  if (const char* Path = std::getenv("PATH"); Path != nullptr) Environment.push_back(std::string("PATH=") + Path);
  Server = Spawn(Args, Environment, std::nullopt, LogFile());
  WaitUntilListening();
}

}  // namespace zintel::support
