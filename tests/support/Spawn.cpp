#include "tests/support/Spawn.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace zintel::support {

namespace {

using Clock = std::chrono::steady_clock;

// In a child just forked: drops every group and becomes Who, or ends the child with status 126.
void BecomeInChild(const Account& Who) {
  if (setgroups(0, nullptr) != 0 || setresgid(Who.Group, Who.Group, Who.Group) != 0 ||
      setresuid(Who.User, Who.User, Who.User) != 0) {
    _exit(126);
  }
}

std::vector<char*> Pointers(std::vector<std::string>& Words) {
  std::vector<char*> P;
  P.reserve(Words.size() + 1);
  for (std::string& W : Words) P.push_back(W.data());
  P.push_back(nullptr);
  return P;
}

// Forks and execs; in the child, Out becomes standard output and Err standard error. A pipe
// closed on exec tells the parent exec's errno when exec fails.
pid_t Start(std::vector<std::string> Args, std::vector<std::string> Environment, const std::optional<Account>& As,
            int Out, int Err) {
  const std::vector<char*> Argv = Pointers(Args);
  const std::vector<char*> Env = Pointers(Environment);
  int Report[2];
  if (pipe2(Report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t Child = fork();
  if (Child < 0) throw std::runtime_error("fork failed");
  if (Child == 0) {
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, STDIN_FILENO);
    dup2(Out >= 0 ? Out : Null, STDOUT_FILENO);
    dup2(Err >= 0 ? Err : Null, STDERR_FILENO);
    if (As) BecomeInChild(*As);
    execvpe(Argv[0], Argv.data(), Env.data());
    const int Why = errno;
    (void)!write(Report[1], &Why, sizeof Why);
    _exit(127);
  }
  close(Report[1]);
  int Why = 0;
  ssize_t Got = 0;
  do {
    Got = read(Report[0], &Why, sizeof Why);
  } while (Got < 0 && errno == EINTR);
  close(Report[0]);
  if (Got == sizeof Why) {
    waitpid(Child, nullptr, 0);
    throw std::system_error(Why, std::generic_category(), "cannot start " + Args[0]);
  }
  return Child;
}

}  // namespace

std::optional<Account> UnprivilegedAccount() {
  if (geteuid() != 0) return std::nullopt;
  return Account{65534, 65534};
}

pid_t Spawn(const std::vector<std::string>& Args, const std::vector<std::string>& Environment,
            const std::optional<Account>& As, const std::string& ErrorLog) {
  int Err = -1;
  if (!ErrorLog.empty()) {
    Err = open(ErrorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (Err < 0) throw std::runtime_error("cannot write " + ErrorLog);
  }
  try {
    const pid_t Child = Start(Args, Environment, As, -1, Err);
    if (Err >= 0) close(Err);
    return Child;
  } catch (...) {
    if (Err >= 0) close(Err);
    throw;
  }
}

std::string Output(const std::vector<std::string>& Args, const std::vector<std::string>& Environment,
                   const std::optional<Account>& As, std::chrono::milliseconds Timeout) {
  int Out[2];
  int Err[2];
  if (pipe2(Out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(Err, O_CLOEXEC) != 0) {
    close(Out[0]);
    close(Out[1]);
    throw std::runtime_error("pipe failed");
  }
  pid_t Child = -1;
  try {
    Child = Start(Args, Environment, As, Out[1], Err[1]);
  } catch (...) {
    for (int Fd : {Out[0], Out[1], Err[0], Err[1]}) close(Fd);
    throw;
  }
  close(Out[1]);
  close(Err[1]);
  // Standard output may be larger than a pipe holds: read it as it comes, until it closes.
  std::string Text;
  std::string Said;
  const auto GiveUp = Clock::now() + Timeout;
  bool TimedOut = false;
  pollfd Ends[2] = {{Out[0], POLLIN, 0}, {Err[0], POLLIN, 0}};
  while (Ends[0].fd >= 0 || Ends[1].fd >= 0) {
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(GiveUp - Clock::now()).count();
    if (Left <= 0) {
      TimedOut = true;
      break;
    }
    const int Ready = poll(Ends, 2, static_cast<int>(Left));
    if (Ready < 0 && errno == EINTR) continue;
    for (pollfd& End : Ends) {
      if (End.fd < 0 || End.revents == 0) continue;
      char Chunk[65536];
      const ssize_t Got = read(End.fd, Chunk, sizeof Chunk);
      if (Got > 0) {
        (End.fd == Out[0] ? Text : Said).append(Chunk, static_cast<size_t>(Got));
      } else if (Got == 0 || errno != EINTR) {
        close(End.fd);
        End.fd = -1;
      }
    }
  }
  for (const pollfd& End : Ends) {
    if (End.fd >= 0) close(End.fd);
  }
  if (TimedOut) kill(Child, SIGKILL);
  int Status = 0;
  waitpid(Child, &Status, 0);
  if (TimedOut) throw std::runtime_error(Args[0] + " took longer than it may");
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
    throw std::runtime_error(Args[0] + " failed (status " + std::to_string(Status) + "): " + Said);
  }
  return Text;
}

}  // namespace zintel::support
