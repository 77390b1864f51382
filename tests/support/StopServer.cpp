#include "tests/support/StopServer.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace zintel::support {

void StopServer(pid_t Server, int Signal) {
  kill(Server, Signal);
  const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(Server, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > GiveUp) {
      kill(Server, SIGKILL);
      waitpid(Server, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace zintel::support
