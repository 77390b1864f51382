#include "tests/board/BoardProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace zintel::board::testing {

BoardProcess::BoardProcess(const std::vector<std::string>& Options) {
  int Out[2];
  if (pipe(Out) != 0) throw std::runtime_error("no pipe");
  std::vector<std::string> Words = {ZINTEL_BOARD_BINARY, "--listen", "127.0.0.1:0"};
  Words.insert(Words.end(), Options.begin(), Options.end());
  std::vector<char*> Argv;
  Argv.reserve(Words.size() + 1);
  for (std::string& W : Words) Argv.push_back(W.data());
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, Out[1], 1);
  posix_spawn_file_actions_addclose(&Actions, Out[0]);
  const int Spawned = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  close(Out[1]);
  if (Spawned != 0) {
    close(Out[0]);
    throw std::runtime_error("cannot start " + Words[0]);
  }
  // "zintel-board: serving http://127.0.0.1:PORT/"
  std::string Said;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (Said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < Deadline) {
    pollfd Wait{Out[0], POLLIN, 0};
    if (poll(&Wait, 1, 1000) <= 0) continue;
    char Bytes[256];
    const ssize_t Got = read(Out[0], Bytes, sizeof Bytes);
    if (Got <= 0) break;
    Said.append(Bytes, static_cast<size_t>(Got));
  }
  close(Out[0]);
  const size_t Colon = Said.rfind(':');
  if (Said.find("serving http://") == std::string::npos || Colon == std::string::npos) {
    Kill(SIGKILL);
    throw std::runtime_error("the board did not start: '" + Said + "'");
  }
  Listening = static_cast<unsigned short>(std::stoi(Said.substr(Colon + 1)));
}

BoardProcess::~BoardProcess() { Kill(SIGTERM); }

void BoardProcess::Kill(int Signal) {
  if (Pid <= 0) return;
  kill(Pid, Signal);
  int Status = 0;
  waitpid(Pid, &Status, 0);
  Pid = -1;
}

}  // namespace zintel::board::testing
