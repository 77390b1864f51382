#include "tests/support/Kwin.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "tests/support/Spawn.h"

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
  const std::string Binary = KwinOnPath();
  if (Binary.empty()) throw std::runtime_error("no kwin_wayland on PATH");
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
  if (const char* Path = std::getenv("PATH"); Path != nullptr) Environment.push_back(std::string("PATH=") + Path);
  const std::string LogPath = LogFile();
  try {
    Server = Spawn(Args, Environment, std::nullopt, LogPath);
  } catch (const std::system_error& E) {
    if (E.code().value() != EPERM) throw;
    // The capability is refused: a copy is a plain file without it.
    Args[0] = RuntimeFolder() + "/kwin_wayland";
    std::filesystem::copy_file(Binary, Args[0]);
    Server = Spawn(Args, Environment, std::nullopt, LogPath);
  }
  WaitUntilListening();
}

}  // namespace zintel::support
