#include "tests/support/Weston.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "tests/support/StopServer.h"

namespace zintel::support {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* SocketName = "wayland-zintel";

}  // namespace

Weston::Weston(const XServer& Screen, int Scale) {
  std::string Template = (std::filesystem::temp_directory_path() / "zintel-weston-XXXXXX").string();
  if (mkdtemp(Template.data()) == nullptr) throw std::runtime_error("cannot make weston's runtime folder");
  RuntimeDir = Template;  // mkdtemp makes it 0700, as Wayland asks
  const std::string Log = RuntimeDir + "/weston.log";
  std::vector<std::string> Args{
      "weston", "--backend=x11-backend.so",
      // Its OpenGL would stall on the processor's software rasteriser.
      "--use-pixman", "--shell=kiosk-shell.so", "--width=" + std::to_string(Screen.Width() / Scale),
      "--height=" + std::to_string(Screen.Height() / Scale), "--scale=" + std::to_string(Scale),
      "--socket=" + std::string(SocketName), "--idle-time=0", "--log=" + Log};
  Server = fork();
  if (Server < 0) throw std::runtime_error("fork failed");
  if (Server == 0) {
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, STDIN_FILENO);
    dup2(Null, STDOUT_FILENO);
    dup2(Null, STDERR_FILENO);
    setenv("DISPLAY", Screen.Name().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", RuntimeDir.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> Argv;
    Argv.reserve(Args.size() + 1);
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    execvp("weston", Argv.data());
    _exit(127);
  }
  // Up once its socket takes clients: weston opens it once its output shows on the X server, and
  // its shell is loaded before it answers the first.
  const std::string Socket = RuntimeDir + "/" + SocketName;
  const auto GiveUp = Clock::now() + std::chrono::seconds(60);
  while (access(Socket.c_str(), F_OK) != 0) {
    if (Clock::now() > GiveUp || waitpid(Server, nullptr, WNOHANG) != 0) {
      const std::string Said = this->Log();
      Kill(SIGKILL);
      throw std::runtime_error("weston did not start: " + Said);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

Weston::~Weston() {
  Kill(SIGTERM);
  std::error_code Ignored;
  std::filesystem::remove_all(RuntimeDir, Ignored);
}

std::vector<std::string> Weston::ClientEnvironment() const {
  return {"XDG_RUNTIME_DIR=" + RuntimeDir, "WAYLAND_DISPLAY=" + std::string(SocketName)};
}

void Weston::Kill(int Signal) {
  if (Server <= 0) return;
  StopServer(Server, Signal);
  Server = -1;
}

std::string Weston::Log() const {
  std::ifstream In(RuntimeDir + "/weston.log");
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

}  // namespace zintel::support
