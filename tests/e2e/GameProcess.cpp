#include "tests/e2e/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace zintel::e2e {

GameProcess::GameProcess(const std::vector<std::string>& Environment) : GameProcess(Environment, ZINTEL_BINARY, {}) {}

GameProcess::GameProcess(const std::vector<std::string>& Environment, const std::string& Binary,
                         const std::vector<std::string>& Arguments) {
  int Fds[2];
  int OutFds[2];
  if (pipe2(Fds, O_CLOEXEC) != 0 || pipe2(OutFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // A sanitized build is told by these what to ignore in the system's libraries.
  std::vector<std::string> Given = Environment;
  for (const char* Name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* Value = std::getenv(Name); Value != nullptr) Given.push_back(std::string(Name) + "=" + Value);
  }
  // The game is started with nothing but its name, as from a menu or a shell.
  std::vector<std::string> Words{"zintel"};
  Words.insert(Words.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> Argv;
  Argv.reserve(Words.size() + 1);
  for (std::string& W : Words) Argv.push_back(W.data());
  Argv.push_back(nullptr);
  std::vector<char*> Env;
  Env.reserve(Given.size() + 1);
  for (std::string& E : Given) Env.push_back(E.data());
  Env.push_back(nullptr);
  Child = fork();
  if (Child < 0) throw std::runtime_error("fork failed");
  if (Child == 0) {
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, STDIN_FILENO);
    dup2(OutFds[1], STDOUT_FILENO);
    dup2(Fds[1], STDERR_FILENO);
    execve(Binary.c_str(), Argv.data(), Env.data());
    _exit(127);
  }
  close(Fds[1]);
  close(OutFds[1]);
  ErrorPipe = Fds[0];
  OutputPipe = OutFds[0];
  fcntl(ErrorPipe, F_SETFL, O_NONBLOCK);
  fcntl(OutputPipe, F_SETFL, O_NONBLOCK);
}

GameProcess::~GameProcess() {
  if (!Ended && Child > 0) {
    kill(Child, SIGKILL);
    waitpid(Child, nullptr, 0);
  }
  if (ErrorPipe >= 0) close(ErrorPipe);
  if (OutputPipe >= 0) close(OutputPipe);
}

void GameProcess::Signal(int Number) const {
  if (!Ended) kill(Child, Number);
}

bool GameProcess::Running() {
  if (Ended) return false;
  Drain();
  int S = 0;
  const pid_t Done = waitpid(Child, &S, WNOHANG);
  if (Done != Child) return true;
  Ended = true;
  if (WIFEXITED(S)) ExitCode = WEXITSTATUS(S);
  if (WIFSIGNALED(S)) TermSignal = WTERMSIG(S);
  return false;
}

std::optional<int> GameProcess::WaitForExit(std::chrono::milliseconds Timeout) {
  const auto GiveUp = std::chrono::steady_clock::now() + Timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() > GiveUp) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (TermSignal != 0) return std::nullopt;
  return ExitCode;
}

namespace {

void ReadInto(int Pipe, std::string& Text) {
  char Chunk[512];
  for (;;) {
    const ssize_t Got = read(Pipe, Chunk, sizeof Chunk);
    if (Got > 0) {
      Text.append(Chunk, static_cast<size_t>(Got));
    } else if (Got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
}

}  // namespace

void GameProcess::Drain() {
  ReadInto(ErrorPipe, Errors);
  ReadInto(OutputPipe, Said);
}

std::string GameProcess::ErrorOutput() {
  Drain();
  return Errors;
}

std::string GameProcess::Output() {
  Drain();
  return Said;
}

}  // namespace zintel::e2e
