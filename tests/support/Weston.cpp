#include "tests/support/Weston.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace zintel::support {

Weston::Weston(const XServer& Screen, int Scale) : NestedCompositor("weston") {
  // Drawing in software: its OpenGL would stall on the processor's rasteriser.
  std::vector<std::string> Args{"weston",
                                "--backend=x11-backend.so",
                                "--use-pixman",
                                "--shell=kiosk-shell.so",
                                "--width=" + std::to_string(Screen.Width() / Scale),
                                "--height=" + std::to_string(Screen.Height() / Scale),
                                "--scale=" + std::to_string(Scale),
                                "--socket=" + std::string(SocketName()),
                                "--idle-time=0",
                                "--log=" + LogFile()};
  // Only the test's X server and this folder, whatever the test itself runs under.
  std::vector<std::string> Environment{"DISPLAY=" + Screen.Name(), "XDG_RUNTIME_DIR=" + RuntimeFolder()};
  if (const char* Path = std::getenv("PATH"); Path != nullptr) Environment.push_back(std::string("PATH=") + Path);
  std::vector<char*> Argv;
  Argv.reserve(Args.size() + 1);
  for (std::string& A : Args) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  std::vector<char*> Env;
  Env.reserve(Environment.size() + 1);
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
  WaitUntilListening();
}

}  // namespace zintel::support
