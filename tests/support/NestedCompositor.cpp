#include "tests/support/NestedCompositor.h"

#include <signal.h>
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
#include "tests/support/Waiting.h"

namespace zintel::support {

NestedCompositor::NestedCompositor(const std::string& Name) : Name(Name) {
  std::string Template = (std::filesystem::temp_directory_path() / ("zintel-" + Name + "-XXXXXX")).string();
  if (mkdtemp(Template.data()) == nullptr) throw std::runtime_error("cannot make " + Name + "'s runtime folder");
  RuntimeDir = Template;
}

NestedCompositor::~NestedCompositor() {
  Kill(SIGTERM);
  std::error_code Ignored;
  std::filesystem::remove_all(RuntimeDir, Ignored);
}

const char* NestedCompositor::SocketName() { return "wayland-zintel"; }

std::string NestedCompositor::LogFile() const { return RuntimeDir + "/" + Name + ".log"; }

std::vector<std::string> NestedCompositor::ClientEnvironment() const {
  return {"XDG_RUNTIME_DIR=" + RuntimeDir, "WAYLAND_DISPLAY=" + std::string(SocketName())};
}

void NestedCompositor::Kill(int Signal) {
  if (Server <= 0) return;
  StopServer(Server, Signal);
  Server = -1;
}

std::string NestedCompositor::Log() const {
  std::ifstream In(LogFile());
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void NestedCompositor::WaitUntilListening() {
  const std::string Socket = RuntimeDir + "/" + SocketName();
  bool Ended = false;
  const bool Listening = Eventually(
      [&] {
        Ended = waitpid(Server, nullptr, WNOHANG) != 0;
        return Ended || access(Socket.c_str(), F_OK) == 0;
      },
      StartDeadline);
  if (Listening && !Ended) return;
  if (Ended) Server = -1;
  throw std::runtime_error(Name + (Ended ? " ended" : " did not start by its deadline") + ": " + Log());
}

}  // namespace zintel::support
