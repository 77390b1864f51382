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
  // Drawing in software: its OpenGL would stall on the processor's rasteriser.
  std::vector<std::string> Args{"weston",
                                "--backend=x11-backend.so",
                                "--use-pixman",
                                "--shell=kiosk-shell.so",
                                "--width=" + std::to_string(Screen.Width() / Scale),
                                "--height=" + std::to_string(Screen.Height() / Scale),
                                "--scale=" + std::to_string(Scale),
                                "--socket=" + std::string(SocketName),
                                "--idle-time=0",
                                "--log=" + Log};
  // Only the test's X server and this folder, whatever the test itself runs under.
  std::vector<std::string> Environment{"DISPLAY=" + Screen.Name(), "XDG_RUNTIME_DIR=" + RuntimeDir};
  if (const char* Path = std::getenv("PATH"); Path != nullptr) Environment.push_back(std::string("PATH=") + Path);
  std::vector<char*> Argv;
  for (std::string& A : Args) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  std::vector<char*> Env;
  for (std::string& E : Environment) Env.push_back(E.data());
  Env.push_back(nullptr);
  Server = fork();
  if (Server < 0) throw std::runtime_error("fork failed");
  if (Server == 0) {
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, STDIN_FILENO);
    dup2(Null, STDOUT_FILENO);
    dup2(Null, STDERR_FILENO);
    execvpe("weston", Argv.data(), Env.data());
    _exit(127);
  }
  // Up once its socket takes clients.
  const std::string Socket = RuntimeDir + "/" + SocketName;
  const auto GiveUp = Clock::now() + std::chrono::seconds(60);
  while (access(Socket.c_str(), F_OK) != 0) {
    const bool Ended = waitpid(Server, nullptr, WNOHANG) != 0;
    if (Ended || Clock::now() > GiveUp) {
      const std::string Said = this->Log();
      if (Ended) Server = -1;
      Kill(SIGKILL);
      std::error_code Ignored;
      std::filesystem::remove_all(RuntimeDir, Ignored);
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
