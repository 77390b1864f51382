#include "tests/support/Kwin.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "tests/support/Spawn.h"
#include "tests/support/StopServer.h"
#include "tests/support/Waiting.h"

namespace zintel::support {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* SocketName = "wayland-zintel";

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

Kwin::Kwin(const XServer& Screen, int Scale) {
  std::string Template = (std::filesystem::temp_directory_path() / "zintel-kwin-XXXXXX").string();
  if (mkdtemp(Template.data()) == nullptr) throw std::runtime_error("cannot make kwin's runtime folder");
  RuntimeDir = Template;
  const std::string Binary = KwinOnPath();
  if (Binary.empty()) throw std::runtime_error("no kwin_wayland on PATH");
  std::vector<std::string> Args{Binary,
                                "--x11-display",
                                Screen.Name(),
                                "--socket",
                                SocketName,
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
  std::vector<std::string> Environment{"DISPLAY=" + Screen.Name(), "XDG_RUNTIME_DIR=" + RuntimeDir,
                                       "HOME=" + RuntimeDir};
  if (const char* Path = std::getenv("PATH"); Path != nullptr) Environment.push_back(std::string("PATH=") + Path);
  const std::string LogFile = RuntimeDir + "/kwin.log";
  try {
    Server = Spawn(Args, Environment, std::nullopt, LogFile);
  } catch (const std::system_error& E) {
    if (E.code().value() != EPERM) throw;
    // The capability is refused: a copy is a plain file without it.
    Args[0] = RuntimeDir + "/kwin_wayland";
    std::filesystem::copy_file(Binary, Args[0]);
    Server = Spawn(Args, Environment, std::nullopt, LogFile);
  }
  const std::string Socket = RuntimeDir + "/" + SocketName;
  const auto GiveUp = Clock::now() + StartDeadline;
  while (access(Socket.c_str(), F_OK) != 0) {
    const bool Ended = waitpid(Server, nullptr, WNOHANG) != 0;
    if (Ended || Clock::now() > GiveUp) {
      const std::string Said = Log();
      if (Ended) Server = -1;
      Kill(SIGKILL);
      std::error_code Ignored;
      std::filesystem::remove_all(RuntimeDir, Ignored);
      throw std::runtime_error(std::string("kwin ") + (Ended ? "ended" : "did not start by its deadline") + ": " + Said);
    }
    std::this_thread::sleep_for(20ms);
  }
}

Kwin::~Kwin() {
  Kill(SIGTERM);
  std::error_code Ignored;
  std::filesystem::remove_all(RuntimeDir, Ignored);
}

std::vector<std::string> Kwin::ClientEnvironment() const {
  return {"XDG_RUNTIME_DIR=" + RuntimeDir, "WAYLAND_DISPLAY=" + std::string(SocketName)};
}

void Kwin::Kill(int Signal) {
  if (Server <= 0) return;
  StopServer(Server, Signal);
  Server = -1;
}

std::string Kwin::Log() const {
  std::ifstream In(RuntimeDir + "/kwin.log");
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

}  // namespace zintel::support
